#include "wendrix/documents/CSV.h"
#include "wendrix/documents/PageMarks.h"

#include <benchmark/benchmark.h>

#include <string>

// The pages a mark with overlapping ranges applies to, on a document of 100,000 pages.
static void BM_PageMarksPageIndexes(benchmark::State& state) {
    wendrix::PageMark mark = wendrix::PageMark::makePageNumber("{page}", wendrix::PageMark::Slot::bottomCenter);
    mark.pages = "1-, 5, 3-9";
    for (auto _ : state) benchmark::DoNotOptimize(wendrix::PageMarks::pageIndexes(mark, 100'000));
}
BENCHMARK(BM_PageMarksPageIndexes)->Unit(benchmark::kMicrosecond);

// Reading 10 MB of comma-separated text: plain fields, numbers and quoted fields holding commas,
// doubled quotes and line breaks.
static void BM_CSVParse10MB(benchmark::State& state) {
    const std::string row = "1042,Jane Doe,\"Main Street 5, Springfield\",\"said \"\"hi\"\"\",2024-05-01,"
                            "\"two\r\nlines\",caf\u00e9,,99.5\r\n";
    std::string text;
    while (text.size() < 10'000'000) text += row;
    for (auto _ : state) benchmark::DoNotOptimize(wendrix::CSV::parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CSVParse10MB)->Unit(benchmark::kMillisecond);
