// balance_report --levels N --out REPORT.md --chart-data CHART.dat RESULTS...
// Reads the per-level result files of whole campaigns (one file per seed, named after it, as
// written by `siegedrop --level-results`), and writes the balance report and the columns of
// its chart. Prints whether the campaign's goals are met. Exit 2 for a wrong command line or
// an unreadable results file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/balance_report/CampaignReport.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: balance_report --levels N --out REPORT.md --chart-data CHART.dat RESULTS...\n");
    return 2;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (out) return true;
    std::fprintf(stderr, "balance_report: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    int levels = 0;
    std::filesystem::path report, chartData;
    std::vector<std::filesystem::path> results;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--levels" && hasValue) {
            try {
                levels = std::stoi(argv[++i]);
            } catch (const std::exception&) {
                return Usage();
            }
        } else if (arg == "--out" && hasValue) {
            report = argv[++i];
        } else if (arg == "--chart-data" && hasValue) {
            chartData = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            results.emplace_back(arg);
        }
    }
    if (levels < 1 || report.empty() || chartData.empty() || results.empty()) return Usage();

    std::vector<Tools::Campaign> campaigns;
    for (const auto& path : results) {
        std::ifstream in(path);
        if (!in) {
            std::fprintf(stderr, "balance_report: cannot read %s\n", path.c_str());
            return 2;
        }
        std::string error;
        campaigns.push_back(Tools::ReadCampaign(in, path.stem().string(), levels, error));
        if (!error.empty()) {
            std::fprintf(stderr, "balance_report: %s\n", error.c_str());
            return 2;
        }
    }
    const auto summary = Tools::Summarise(std::move(campaigns), levels);
    const std::string chartFile = chartData.stem().string() + ".png";
    if (!WriteFile(report, Tools::Markdown(summary, chartFile)) || !WriteFile(chartData, Tools::ChartData(summary))) {
        return 2;
    }
    std::printf("every level won within two tries: %s\n", summary.EveryLevelWonWithinTwoTries() ? "yes" : "NO");
    std::printf("no level from 4 on always three stars: %s\n", summary.NoLateLevelAlwaysThreeStars() ? "yes" : "NO");
    std::printf("money grows from level to level: %s\n", summary.MoneyGrows() ? "yes" : "NO");
    return 0;
}
