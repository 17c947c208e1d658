// JSON reading and writing of a district list answer: 100 rows of Chinese news text, about
// 60 KB, in the server's envelope.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/foundation/Json.h"

namespace {

std::string repeatText(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Uses no clock or random input, so each call builds the same tree and both benchmarks work on
// equal data.
platform::Value districtAnswer() {
    platform::List rows;
    for (int i = 0; i < 100; ++i) {
        platform::Dictionary row;
        row.set("id", 100000 + i);
        row.set("title", "高新区召开第" + std::to_string(i) + "次产业发展推进会议");
        row.set("abstract", repeatText("会议听取了各部门关于重点项目建设情况的汇报，", 6));
        // The day runs from 10 to 29, so it needs no zero padding and is valid in May: row 25
        // gives 2013-05-15.
        row.set("date", "2013-05-" + std::to_string(10 + i % 20) + " 09:30:00");
        row.set("imageurl", "http://news.example.cn/upload/2013/05/" + std::to_string(i) + ".jpg");
        row.set("url", "http://news.example.cn/content/" + std::to_string(i) + ".html");
        row.set("source", "区政府办公室");
        rows.push_back(platform::Value(std::move(row)));
    }
    platform::Dictionary envelope;
    envelope.set("error", 0);
    envelope.set("errormsg", "");
    envelope.set("datas", std::move(rows));
    return platform::Value(std::move(envelope));
}

void BM_ParseDistrictAnswer(benchmark::State& state) {
    // Made once ahead of the timed loop, so building and writing the answer do not count as
    // parsing time.
    std::string text = *platform::writeJson(districtAnswer());
    for (auto _ : state) {
        auto result = platform::parseJson(text);
        // Keeps the compiler from dropping the parse, whose result nothing else uses.
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    // A plain counter: the length of one answer, not scaled by time or iterations.
    state.counters["answer_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseDistrictAnswer);

void BM_WriteDistrictAnswer(benchmark::State& state) {
    platform::Value answer = districtAnswer();
    // An extra untimed write gives the output length; the answer does not change between passes,
    // so this one size serves for the byte total below.
    std::size_t size = platform::writeJson(answer)->size();
    for (auto _ : state) {
        auto text = platform::writeJson(answer);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(size));
}
BENCHMARK(BM_WriteDistrictAnswer);

}  // namespace

BENCHMARK_MAIN();
