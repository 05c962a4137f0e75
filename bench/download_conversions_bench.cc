// The worker's share of an internet update: converting the published list
// into the program's file and reading it back, for the three converted
// downloads, on the test fixtures (the real lists).  The worker runs these off
// the window thread; the figures say how long an update holds the worker.
#include <benchmark/benchmark.h>

#include <string>

#include "links/download_checks.h"
#include "platform/file_system.h"

namespace {

std::string Fixture(const char* name) {
  brilox::Result<std::string> text =
      brilox::PosixFileSystem().ReadFile(std::string(BRILOX_TEST_DATA_DIR) + "/downloads/" + name);
  return text.ok() ? *text : std::string();
}

template <brilox::Result<std::string> (*Convert)(std::string)>
void Conversion(benchmark::State& state, const char* name) {
  const std::string input = Fixture(name);
  for (auto _ : state) {
    brilox::Result<std::string> converted = Convert(input);
    if (!converted.ok()) state.SkipWithError("conversion refused");
    benchmark::DoNotOptimize(converted);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(input.size()));
}

void BM_CountryFileFromCtyCsv(benchmark::State& state) {
  Conversion<brilox::ConvertCountryDownload>(state, "cty.csv");
}
void BM_IotaRawFromIotaList(benchmark::State& state) {
  Conversion<brilox::ConvertIotaDownload>(state, "iota_groups.csv");
}
void BM_TelnetDatFromNodeList(benchmark::State& state) {
  Conversion<brilox::ConvertNodeDownload>(state, "cluster_nodes.csv");
}

BENCHMARK(BM_CountryFileFromCtyCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IotaRawFromIotaList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TelnetDatFromNodeList)->Unit(benchmark::kMillisecond);

}  // namespace
