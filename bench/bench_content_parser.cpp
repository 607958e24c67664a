// The chat content parser on a 4 KB typed message against one plain Boost.Regex pass (the
// web-address pattern) over the same text. The last line prints the ratio of the two.

#include <benchmark/benchmark.h>

#include <boost/regex.hpp>
#include <cstdio>
#include <map>
#include <string>

#include "BenchRatio.h"
#include "Common/ContentParser.h"
#include "Common/HtmlHelper.h"

namespace {

std::string TypedMessage() {
    const std::string piece =
        "您好，关于您的订单 <b>12345</b> 的问题，请查看 http://www.example.com/order?id=12345&lang=zh "
        "页面。\r\n"
        "如需帮助请点击 [link url=\"help.example.com/faq\"]常见问题[/link]，或者 <i>回复</i> 本消息 a < "
        "b。<br/>"
        "Thank you for waiting, <b><i>we will</i></b> reply soon: www.example.org/contact <span>x</span>\r\n";
    std::string text;
    while (text.size() < 4096) text += piece;
    text.resize(4096);
    // do not end inside a UTF-8 sequence
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
    return text;
}

const std::string& Message() {
    static const std::string m = TypedMessage();
    return m;
}

void BM_ContentParse(benchmark::State& state) {
    for (auto _ : state) {
        ContentParse p(Message());
        benchmark::DoNotOptimize(p.GetResultHtml().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Message().size()));
}
BENCHMARK(BM_ContentParse);

void BM_PlainRegexPass(benchmark::State& state) {
    boost::regex re;
    re.imbue(std::locale::classic());
    re.assign(HtmlHelper::UrlPattern, boost::regex::perl);
    const std::string& text = Message();
    for (auto _ : state) {
        size_t n = 0;
        for (boost::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainRegexPass);

}  // namespace

int main(int argc, char** argv) {
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    benchratio::Print("content parser on " + std::to_string(Message().size()) + " bytes",
                      reporter.Time("BM_ContentParse"), "plain Boost.Regex pass",
                      reporter.Time("BM_PlainRegexPass"), "ns", 4);
    return benchratio::ExitCode();
}
