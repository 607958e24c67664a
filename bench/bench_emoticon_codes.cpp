// Emoticon codes of a 4 KB wechat message turned into picture markup, against one plain pass of
// the same regular expression over the same text. The last line prints the ratio of the two.

#include <benchmark/benchmark.h>

#include <boost/regex.hpp>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "Component/Media/RichFace.h"

namespace {

using Quillmead::Vostrel::TFace;
using Quillmead::Vostrel::TRichFace;

std::shared_ptr<TFace> Set(const std::string& name, int count, const std::string& prefix) {
    auto set = std::make_shared<TFace>();
    set->Name = name;
    for (int i = 0; i < count; ++i) {
        TFace::TFaceItem item;
        item.Code = prefix + std::to_string(i) + (i % 3 == 0 ? ")" : "]");
        item.AltCode = "[" + prefix + "alt" + std::to_string(i) + "]";
        item.Url = "http://files.example.com/emotion/" + name + "/" + std::to_string(i) + ".png";
        item.UrlImgTag = "<img border='0' src='" + item.Url + "'/>";
        set->Items.push_back(item);
    }
    return set;
}

TRichFace& Service() {
    static TRichFace* face = [] {
        auto* f = new TRichFace(false);
        f->FaceList.Append(Set("wechat", 105, "/:"));
        f->FaceList.Append(Set("wechat_other", 60, "[o"));
        return f;
    }();
    return *face;
}

const std::string& Message() {
    static const std::string text = [] {
        const std::string piece =
            "您好，请问订单什么时候发货？/:3) 我已经等了好几天了 [/:alt7] 谢谢 [o12] ok /:40] "
            "Thanks for waiting, we will reply soon &lt; a &amp; b &gt; ";
        std::string t;
        while (t.size() < 4096) t += piece;
        t.resize(4096);
        while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
        if (!t.empty() && static_cast<unsigned char>(t.back()) >= 0xC0) t.pop_back();
        return t;
    }();
    return text;
}

void BM_ConvertFaceCodes(benchmark::State& state) {
    TRichFace& face = Service();
    for (auto _ : state) {
        std::string text = Message();
        face.ConvertFaceCodesToImages(text, "wechat");
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ConvertFaceCodes);

void BM_PlainRegexPass(benchmark::State& state) {
    const boost::regex re(Service().FaceCodePattern("wechat"), boost::regex::perl);
    const std::string& text = Message();
    for (auto _ : state) {
        size_t n = 0;
        for (boost::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PlainRegexPass);

}  // namespace

int main(int argc, char** argv) {
    return benchratio::Run(
        argc, argv, "BM_ConvertFaceCodes", "BM_PlainRegexPass", "a plain regex pass",
        [] { return "emoticon code conversion on " + std::to_string(Message().size()) + " bytes"; }, 2);
}
