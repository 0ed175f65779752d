// balance_report --levels N --out REPORT.md --chart-data DIR [--profile NAME] RESULTS... [--profile NAME RESULTS...]
// Reads the per-level result files of whole campaigns (one file per seed, named after it, as
// written by `siegedrop --level-results`), each with the built-in player's log beside it when
// there is one (the same name ending in .log: what it saw in the shop), grouped by the built-in
// player that played them ("expert" or "novice"; "expert" until a --profile is given). Writes
// the balance report and, per player, the columns of its chart (DIR/balance-NAME.dat, drawn
// as balance-NAME.png beside the report). Prints whether each player's goals are met. Exit 2
// for a wrong command line or an unreadable results file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/balance_report/CampaignReport.h"

namespace {

struct ProfileFiles {
    std::string profile;
    std::vector<std::filesystem::path> results;
};

int Usage() {
    std::fprintf(
        stderr,
        "usage: balance_report --levels N --out REPORT.md --chart-data DIR [--profile expert|novice] RESULTS... "
        "[--profile expert|novice RESULTS...]\n");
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

const char* YesNo(bool met) {
    return met ? "yes" : "NO";
}

void PrintGoals(const Tools::ProfileReport& profile) {
    const auto& r = profile.report;
    const char* name = profile.profile.c_str();
    if (profile.profile == "novice") {
        std::printf("%s: every level won within three tries (median): %s\n", name,
                    YesNo(r.EveryLevelWonWithinMedianTries(3)));
    } else {
        std::printf("%s: every level won within two tries: %s\n", name, YesNo(r.EveryLevelWonWithinTwoTries()));
        std::printf("%s: three-star share falls with the level: %s\n", name, YesNo(r.ThreeStarShareFalls()));
        std::printf("%s: fight time rises to 60-120 s: %s\n", name, YesNo(r.FightTimeRises()));
        std::printf("%s: no level always won under 20 s: %s\n", name, YesNo(r.NoLevelAlwaysWonUnder20Seconds()));
    }
    std::printf("%s: money grows from level to level: %s\n", name, YesNo(r.MoneyGrows()));
    std::printf("%s: the shop has something affordable after every win: %s\n", name,
                YesNo(r.ShopAlwaysAffordableAfterAWin()));
}

}  // namespace

int main(int argc, char** argv) {
    int levels = 0;
    std::filesystem::path report, chartDir;
    std::vector<ProfileFiles> groups;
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
            chartDir = argv[++i];
        } else if (arg == "--profile" && hasValue) {
            const std::string name = argv[++i];
            if (name != "expert" && name != "novice") return Usage();
            groups.push_back({name, {}});
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            if (groups.empty()) groups.push_back({"expert", {}});
            groups.back().results.emplace_back(arg);
        }
    }
    if (levels < 1 || report.empty() || chartDir.empty() || groups.empty()) return Usage();

    std::vector<Tools::ProfileReport> profiles;
    for (const ProfileFiles& group : groups) {
        if (group.results.empty()) return Usage();
        std::vector<Tools::Campaign> campaigns;
        for (const auto& path : group.results) {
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
            std::ifstream log(std::filesystem::path(path).replace_extension(".log"));
            if (log) Tools::ReadShopNotes(log, campaigns.back());
        }
        profiles.push_back(
            {group.profile, Tools::Summarise(std::move(campaigns), levels), "balance-" + group.profile + ".png"});
        const auto data = chartDir / ("balance-" + group.profile + ".dat");
        if (!WriteFile(data, Tools::ChartData(profiles.back().report))) return 2;
    }
    if (!WriteFile(report, Tools::Markdown(profiles))) return 2;
    for (const auto& profile : profiles) PrintGoals(profile);
    return 0;
}
