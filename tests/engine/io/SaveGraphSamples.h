#pragma once

#include "engine/io/Value.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The sample save graphs that tests/fixtures/nrbf/SaveInterop.cs builds in C#, built here
// from the same values, and the printed form both sides make of a graph.
namespace SaveGraphSamples {

Engine::Nrbf::Value full();
Engine::Nrbf::Value edge();
Engine::Nrbf::Value empty();
// A graph with the stars kept per level (a field added after the first files were written).
Engine::Nrbf::Value stars();
Engine::Nrbf::Value byName(const std::string& name);

std::string dump(const Engine::Nrbf::Value& value);

std::filesystem::path fixture(const std::string& name);
std::vector<std::uint8_t> readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace SaveGraphSamples
