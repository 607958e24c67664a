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

void ContentParseOnce() {
    ContentParse p(Message());
    benchmark::DoNotOptimize(p.GetResultHtml().data());
}

// The web-address pattern, as the parser builds it.
const boost::regex& UrlRegex() {
    static const boost::regex re = [] {
        boost::regex r;
        r.imbue(std::locale::classic());
        r.assign(HtmlHelper::UrlPattern, boost::regex::perl);
        return r;
    }();
    return re;
}

void PlainRegexPass() {
    const std::string& text = Message();
    size_t n = 0;
    for (boost::sregex_iterator it(text.begin(), text.end(), UrlRegex()), end; it != end; ++it) ++n;
    benchmark::DoNotOptimize(n);
}

void BM_ContentParse(benchmark::State& state) {
    for (auto _ : state) ContentParseOnce();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Message().size()));
}
BENCHMARK(BM_ContentParse);

void BM_PlainRegexPass(benchmark::State& state) {
    for (auto _ : state) PlainRegexPass();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Message().size()));
}
BENCHMARK(BM_PlainRegexPass);

}  // namespace

int main(int argc, char** argv) {
    benchratio::Reporter reporter;
    if (!benchratio::RunAll(argc, argv, reporter)) return 1;
    // The ratio pairs each parse with a pass right before or after it (the two benchmarks above,
    // each timed for a while of its own, read 2.6 in most runs and 4.6 in one).
    const benchratio::PairedFigures paired =
        benchratio::PairedMedians(ContentParseOnce, PlainRegexPass, 1, 400);
    benchratio::PrintRatio("content parser on " + std::to_string(Message().size()) + " bytes", paired.value,
                           "plain Boost.Regex pass", paired.baseline, "ns", 4, paired.ratio);
    return benchratio::ExitCode();
}
