#pragma once
// The windows in each of the five languages: the chosen pack put beside the program and loaded as
// the program loads it at start (the language set in Config/Config.ini), the program's style sheet
// and interface font, and the look at one state of a window: the layout check, a text-fit check
// of every caption by its own font, and a grab named after the language and the state.
//
// Texts read once per run keep the language they were first read in: each language is a test of
// its own, which CTest runs as a process of its own.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Common/FileUtil.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"
#include "Controls/TCComboBox.h"
#include "Controls/UnitListBoxFrame.h"
#include "Controls/UnitSlideButton.h"
#include "Frame/MainFrame/UnitTitlebarCounter.h"
#include "Frame/VisitorList/ChatToolbarButton.h"
#include "SliceWait.h"
#include "app/ProgramTexts.h"
#include "forms/MainForm/PageModuleTexts.h"
#include "platform/ini/IniFile.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel::langwindows {

inline const char* const kLanguages[] = {"zh", "zh_TW", "en", "ja", "ko"};

// The test's name suffix: "zh_TW" and the like.
inline std::string LanguageName(const ::testing::TestParamInfo<const char*>& info) {
    return info.param;
}

// The program's style sheet, as the program applies it to the whole application.
inline void ApplyProgramStyle() {
    static const QString sheet = [] {
        QFile file(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    if (qApp->styleSheet() != sheet) qApp->setStyleSheet(sheet);
}

// The interface family the windows ask for by name stands for the installed Chinese interface
// family, as the program's start-up arranges it where the family is missing.
inline void StandInForInterfaceFont() {
    const QStringList installed = QFontDatabase::families();
    for (const char* family : {"Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Micro Hei"}) {
        const QString name = QString::fromLatin1(family);
        if (!installed.contains(name)) continue;
        for (const char* wanted : {"Microsoft YaHei UI", "Microsoft YaHei", "微软雅黑"})
            QFont::insertSubstitution(QString::fromUtf8(wanted), name);
        return;
    }
}

// Puts the shipped packs into the program folder (FileUtil's override must be set), chooses the
// language in Config/Config.ini and loads it as the start-up does; false when the pack did not load.
inline bool UseLanguage(const std::string& code) {
    namespace fs = std::filesystem;
    RegisterProgramTexts();
    RegisterPageModuleTexts();
    const fs::path folder = FileUtil::ProgramPath("Language");
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const auto& file : fs::directory_iterator(fs::path(VOSTREL_SOURCE_DIR) / "data/Language"))
        if (file.path().extension() == ".ini")
            fs::copy_file(file.path(), folder / file.path().filename(), fs::copy_options::overwrite_existing,
                          ec);
    fs::create_directories(FileUtil::ProgramPath("Config"), ec);
    IniFile config(FileUtil::ProgramPath("Config/Config.ini"));
    if (!config.WriteString("General", "Language", code) || !config.UpdateFile()) return false;
    StandInForInterfaceFont();
    ApplyProgramStyle();
    return AppLanguage::GetInstance()->ReloadFromSettings() &&
           AppLanguage::GetInstance()->GetLanguage() == code;
}

inline QString ShownCaption(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

inline int WidestLine(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// A caption the control cuts with "..." itself, by design: marked for the layout check, or shown
// cut with its whole text in the tooltip.
inline bool ElidesByDesign(const QWidget* w, const QString& shown) {
    if (w->property("layoutCheckElides").toBool()) return true;
    const bool cut = shown.endsWith(QChar(0x2026)) || shown.endsWith(QLatin1String("..."));
    return cut && !w->toolTip().isEmpty() && w->toolTip() != shown;
}

// The pixels a caption needs beyond its control's room, by the control's own font; 0 when it fits.
inline int TextShortfall(const QWidget* w) {
    const QFontMetrics fm(w->font());
    if (auto* bar = qobject_cast<const TChatToolbarButton*>(w)) {
        // The toolbar's buttons draw their action's hint beside the picture, 14 px at their scale.
        if (bar->DotsOnly || !bar->Action() || bar->Action()->toolTip().isEmpty()) return 0;
        QFont font(w->font());
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(14 * bar->Scale))));
        const QPixmap picture = bar->PictureFor ? bar->PictureFor(bar->PictureName()) : QPixmap();
        const int left =
            static_cast<int>(std::lround(picture.deviceIndependentSize().width() + 5 + 4 * bar->Scale));
        return std::max(0,
                        QFontMetrics(font).horizontalAdvance(bar->Action()->toolTip()) - (w->width() - left));
    }
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        const QString text = label->text();
        if (text.isEmpty() || label->wordWrap() || ElidesByDesign(w, text)) return 0;
        const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
        int need = 0;
        if (Qt::mightBeRichText(text) && label->textFormat() != Qt::PlainText) {
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            doc.setDocumentMargin(0);
            doc.setHtml(text);
            need = static_cast<int>(std::ceil(doc.idealWidth()));
        } else {
            need = WidestLine(fm, text);
        }
        return std::max(0, need - room - 1);
    }
    if (auto* slide = qobject_cast<const TSlideButton*>(w)) {
        // Both captions are drawn on the knob and beside it, in 10 pt of the interface face, clear
        // of the round ends by a quarter of the height each.
        QFont font(QStringLiteral("微软雅黑"));
        font.setPointSize(10);
        const QFontMetrics own(font);
        const int need =
            std::max(own.horizontalAdvance(slide->LeftText), own.horizontalAdvance(slide->RightText)) +
            w->height() / 2;
        return std::max(0, need - std::min(slide->KnobWidth, w->width() - slide->KnobWidth));
    }
    if (auto* counter = qobject_cast<const TTitlebarCounter*>(w)) {
        // The title bar's counters draw their hint in 12 px right of a 20 px picture box.
        QFont font(GetControlFontName());
        font.setPixelSize(12);
        const int room = w->width() - (4 + 20 + 3) - 2;
        return std::max(0, QFontMetrics(font).horizontalAdvance(counter->HintText()) - room);
    }
    if (auto* pick = qobject_cast<const TCComboBox*>(w)) {
        // The list-only look draws its pick itself, 14 px at its scale, cut at the arrow.
        if (pick->Style() != 1 || pick->Caption.isEmpty()) return 0;
        QFont font(w->font());
        font.setPixelSize(std::max(1, static_cast<int>(14 * pick->Scale())));
        const int room = w->width() - pick->ArrowAreaWidth - pick->TextIndent;
        return std::max(0, QFontMetrics(font).horizontalAdvance(pick->Caption) - room);
    }
    if (auto* combo = qobject_cast<const QComboBox*>(w)) {
        if (combo->isEditable() || combo->currentText().isEmpty()) return 0;
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.currentText = combo->currentText();
        const QRect room =
            w->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, w);
        const int icon = combo->itemIcon(combo->currentIndex()).isNull() ? 0 : combo->iconSize().width() + 4;
        return std::max(0, fm.horizontalAdvance(combo->currentText()) + icon - room.width());
    }
    if (auto* box = qobject_cast<const QGroupBox*>(w)) {
        const QString title = ShownCaption(box->title());
        if (title.isEmpty()) return 0;
        return std::max(0, fm.horizontalAdvance(title) + (box->isCheckable() ? 20 : 0) - box->width());
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        const QString text = ShownCaption(button->text());
        if (text.isEmpty() || ElidesByDesign(w, text)) return 0;
        if (auto* tool = qobject_cast<const QToolButton*>(w);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return 0;
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        opt.icon = button->icon();
        opt.iconSize = button->iconSize();
        QRect room = button->rect();
        if (w->inherits("QCheckBox"))
            room = w->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, w);
        else if (w->inherits("QRadioButton"))
            room = w->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, w);
        // A button with a menu draws its arrow at the right, over the caption's room; the
        // caption is centred, so it keeps clear of the arrow on both sides.
        int arrow = 0;
        if (auto* push = qobject_cast<const QPushButton*>(w); push && push->menu())
            arrow = 2 * w->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, w);
        return std::max(0, WidestLine(fm, text) + icon + arrow - room.width());
    }
    return 0;
}

// The entries of a list used as a navigator and the captions of a header's sections, which the
// views draw as they are; one line per entry that does not fit.
inline void ItemFaults(const QWidget* w, QStringList& faults) {
    if (auto* frame = qobject_cast<const TListBoxFrame*>(w)) {
        // The frame draws its entries itself, in its own font, 20 px from the left.
        const QListWidget* list = frame->ListBoxInternal;
        const QFontMetrics fm(frame->font());
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* item = list->item(i);
            if (item->isHidden()) continue;
            const int need = 20 + fm.horizontalAdvance(item->text()) + 2;
            if (need > list->viewport()->width())
                faults << LayoutCheck::Describe(w) +
                              QStringLiteral(": entry \"%1\" is %2 px wider than the list")
                                  .arg(item->text())
                                  .arg(need - list->viewport()->width());
        }
        return;
    }
    if (auto* list = qobject_cast<const QListWidget*>(w)) {
        const int room = list->viewport()->width();
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* item = list->item(i);
            if (item->isHidden() || item->text().isEmpty()) continue;
            // The view's own measure: the style sheet's padding and the item's font included.
            const int need = list->sizeHintForIndex(list->model()->index(i, 0)).width();
            if (need > room)
                faults << LayoutCheck::Describe(w) +
                              QStringLiteral(": entry \"%1\" is %2 px wider than the list")
                                  .arg(item->text())
                                  .arg(need - room);
        }
    }
    if (auto* table = qobject_cast<const QTableWidget*>(w)) {
        // The texts of a table's cells, by the view's font, within the margins the style keeps.
        const int margin = 2 * (w->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1);
        const QFontMetrics fm(table->font());
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->isRowHidden(r)) continue;
            for (int c = 0; c < table->columnCount(); ++c) {
                const QTableWidgetItem* item = table->item(r, c);
                if (table->isColumnHidden(c) || !item || item->text().isEmpty() || !item->icon().isNull())
                    continue;
                const int need = fm.horizontalAdvance(item->text()) + margin;
                const int room = table->columnWidth(c) * table->columnSpan(r, c);
                if (need > room)
                    faults << LayoutCheck::Describe(w) +
                                  QStringLiteral(": cell \"%1\" is %2 px wider than its column")
                                      .arg(item->text())
                                      .arg(need - room);
            }
        }
    }
    if (auto* header = qobject_cast<const QHeaderView*>(w)) {
        const QAbstractItemModel* model = header->model();
        if (!model || header->orientation() != Qt::Horizontal) return;
        const int margin = w->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, w);
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i) || header->sectionSize(i) <= 0) continue;
            const QString text = model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            QFont font = header->font();
            const QVariant own = model->headerData(i, Qt::Horizontal, Qt::FontRole);
            if (own.canConvert<QFont>()) font = own.value<QFont>();
            const int need = QFontMetrics(font).horizontalAdvance(text) + 2 * margin;
            if (need > header->sectionSize(i))
                faults << LayoutCheck::Describe(w) +
                              QStringLiteral(": column \"%1\" is %2 px wider than its section")
                                  .arg(text)
                                  .arg(need - header->sectionSize(i));
        }
    }
}

inline void FitFaults(const QWidget* w, QStringList& faults) {
    if (!w->isVisible() || w->width() <= 0) return;
    if (const int missing = TextShortfall(w); missing > 0)
        faults << LayoutCheck::Describe(w) +
                      QStringLiteral(": text is %1 px wider than its control").arg(missing);
    ItemFaults(w, faults);
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow()) FitFaults(c, faults);
}

// Every caption of the window's visible controls that its control cuts, one line each.
inline QStringList TextFit(const QWidget* window) {
    QStringList faults;
    if (window) FitFaults(window, faults);
    return faults;
}

// The service's own data that the windows show as it is: every text of the shipped world and
// the texts the tests and the stand-in hand out (subjects, groups, visitors); longest first.
inline const QStringList& ServiceDataTexts() {
    static const QStringList texts = [] {
        QStringList out = {QStringLiteral("价格"), QStringLiteral("发货"), QStringLiteral("退货"),
                           QStringLiteral("上门"), QStringLiteral("维修"), QStringLiteral("其他"),
                           QStringLiteral("售前"), QStringLiteral("售后"), QStringLiteral("客服一组"),
                           QStringLiteral("账单"), QStringLiteral("发票")};
        QFile file(QStringLiteral(VOSTREL_SOURCE_DIR "/testservice/data/world.json"));
        if (file.open(QIODevice::ReadOnly)) {
            std::function<void(const QJsonValue&)> walk = [&](const QJsonValue& v) {
                if (v.isString())
                    out << v.toString();
                else if (v.isArray())
                    for (const QJsonValue& e : v.toArray()) walk(e);
                else if (v.isObject())
                    for (const QJsonValue& e : v.toObject()) walk(e);
            };
            walk(QJsonDocument::fromJson(file.readAll()).object());
        }
        std::sort(out.begin(), out.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return out;
    }();
    return texts;
}

// True when `text` holds a Chinese character that is not the service's data.
inline bool HoldsProgramChinese(QString text) {
    static const QRegularExpression han(QStringLiteral("[\\x{3400}-\\x{4DBF}\\x{4E00}-\\x{9FFF}]"));
    if (!text.contains(han)) return false;
    for (const QString& data : ServiceDataTexts())
        if (!data.isEmpty()) text.remove(data);
    return text.contains(han);
}

inline void ChineseFaults(const QWidget* w, bool (*wrong)(QString), QStringList& faults) {
    if (!w->isVisible()) return;
    QStringList shown;
    if (auto* label = qobject_cast<const QLabel*>(w)) shown << label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) shown << button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(w)) shown << box->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) shown << edit->placeholderText();
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    if (auto* tabs = qobject_cast<const QTabBar*>(w))
        for (int i = 0; i < tabs->count(); ++i) shown << tabs->tabText(i);
    if (auto* header = qobject_cast<const QHeaderView*>(w); header && header->model())
        for (int i = 0; i < header->count(); ++i)
            shown << header->model()->headerData(i, header->orientation(), Qt::DisplayRole).toString();
    if (auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
        // The rows a view shows, two levels deep, at most a few hundred.
        const QAbstractItemModel* model = view->model();
        int seen = 0;
        std::function<void(const QModelIndex&, int)> rows = [&](const QModelIndex& parent, int depth) {
            for (int r = 0; r < model->rowCount(parent) && seen < 400; ++r, ++seen) {
                const QModelIndex i = model->index(r, 0, parent);
                shown << model->data(i, Qt::DisplayRole).toString();
                if (depth < 2) rows(i, depth + 1);
            }
        };
        rows(view->rootIndex(), 0);
    }
    for (const QString& t : shown)
        if (wrong(t)) faults << LayoutCheck::Describe(w) + QStringLiteral(": Chinese text \"%1\"").arg(t);
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow()) ChineseFaults(c, wrong, faults);
}

// Characters only simplified Chinese writes: neither the traditional nor the Japanese packs use them.
inline bool HoldsSimplifiedOnly(QString text) {
    static const QString simplified = QStringLiteral(
        "访对话务户录设单择选换关开发认证码请输显隐线网络页签评价转组类动态应闭启历时间结统计图标题档载传扩编"
        "辑删确无为这们个么说还进过后见长问专业两严临举乐书买亏产亲亿仅从优伙伤伦伪佣侦侧俭债倾偿储儿兑兰兴养"
        "兽册军农冯决况冻净凉减凤凭击刘则刚创别剂剑剥剧劝办劲劳势勋华协卖卢卫厂厅厉压厌县变叠叹吗吨听吴呕员呜"
        "咏响哑哗唤团园围圆场块坏坚坛坝坟坠垄垫墙壳处备够头夹夺奋奖妆妇妈娱婴孙宁实宠审宪宫宽宾寻导尔尘尝层岁"
        "岂岗岛岭币师帐带帮广庆库庙废异弃张弹归彻忆忧怀总恶恼悬惊惧惯愤愿戏战执扫扬扰抚抛抢护报拟拥挂挚挡挣挤"
        "挥捞损摄摆摇撑敌斋旷晒晓晕暂术杀杂权杨极构枪柜栈栋样桥桨梦检楼欢欧毁毕毙气汇汉汤沟泪泻泽洁测浏浓涂涛"
        "润涨渐渔溃满滤滥灭灵灾炼烂热焕爱爷牵犹猎环现玺电畅疗疯瘫盐监盖盘眯矫矿础硕碍祸离种积稳穷窍竖竞笔笼"
        "筛简粮紧纠红纤约级纪纯纲纳纵纷纸练细织终经绕绘给绝继续维综绿缓缩罗罚罢职联聪肃肠肤肿胁脉脏脑腊舍舰艺"
        "节苏苹荐荡药获莲虑虽蚀蛮补衬袭观规视览觉订讨让训议讯记讲许论识诉译试诗诚询该详语误诸读课谁调谈谓谢谱"
        "贝负贡财责贤败货质贩贪购贯贴费资赋赔赛赞赢赶趋跃践车轨轮软轰轻较辅辆辞边达运远违连迟适递逻遗邮邻郑酱"
        "释钉针钓钟钢钥钱铁铃铺链销锁错键镜门闪闲闷闹闻阅队阳阴阵阶际陆陈险难雾顶项顺须顾顿预领颜额风飘饭饮馆"
        "马驱验骂鱼鲜鸟鸡鸣齐龙");
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return simplified.contains(c); })) return false;
    for (const QString& data : ServiceDataTexts())
        if (!data.isEmpty()) text.remove(data);
    return std::any_of(text.begin(), text.end(), [](QChar c) { return simplified.contains(c); });
}

// The program's texts that the window shows in the wrong script, one line each: any Chinese
// character in the English and Korean packs, a simplified-only one in the traditional and the
// Japanese packs; empty in the simplified pack.
inline QStringList ChineseLeft(const QWidget* window) {
    QStringList faults;
    const std::string language = AppLanguage::GetInstance()->GetLanguage();
    bool (*wrong)(QString) = nullptr;
    if (language == "en" || language == "ko")
        wrong = HoldsProgramChinese;
    else if (language == "ja" || language == "zh_TW")
        wrong = HoldsSimplifiedOnly;
    if (!window || !wrong) return faults;
    if (wrong(window->windowTitle()))
        faults << QStringLiteral("window title \"%1\" is Chinese").arg(window->windowTitle());
    ChineseFaults(window, wrong, faults);
    return faults;
}

// The look at one state of a window in the current language: the layout check (the faults that
// `ignore` names set aside: parts checked on their own), the text fit, and the grab
// "<language>-<state>@<scale>x.png".
inline void Look(QWidget* window, const QString& state, const QStringList& ignore = {}) {
    Quillmead::Vostrel::Test::Settle();  // pending layouts and paints
    ASSERT_TRUE(window && window->isVisible()) << state.toStdString() << " is not shown";
    QStringList faults;
    // A dialog is named (the window manager shows the program's name for an empty title), and not
    // as a field is, with a colon.
    const QString title = window->windowTitle().trimmed();
    if (window->windowType() == Qt::Dialog &&
        (title.isEmpty() || title == QStringLiteral("Vostrel") || title.endsWith(QLatin1Char(':')) ||
         title.endsWith(QChar(0xFF1A))))
        faults << QStringLiteral("the dialog's title is \"%1\", not its name").arg(title);
    for (const QString& f : LayoutCheck::Check(window) + TextFit(window) + ChineseLeft(window)) {
        const bool ignored =
            std::any_of(ignore.begin(), ignore.end(), [&](const QString& i) { return f.contains(i); });
        if (!ignored && !faults.contains(f)) faults << f;
    }
    const QString language = QString::fromStdString(AppLanguage::GetInstance()->GetLanguage());
    EXPECT_TRUE(faults.isEmpty()) << language.toStdString() << " " << state.toStdString() << ":\n"
                                  << faults.join('\n').toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(window, language + QLatin1Char('-') + state).isEmpty())
        << state.toStdString();
}

// The blank logical pixels between a drop-down button's caption and its arrow, as drawn: the
// columns inside the border that hold ink, the last run of them the arrow. 0 when the arrow
// touches the caption (its run is then wider than an arrow) or no arrow is drawn.
inline int CaptionArrowGap(QWidget* button) {
    const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    const QColor background = image.pixelColor(image.width() / 2, qRound(3 * ratio));
    const int edge = qRound(3 * ratio);
    std::vector<bool> ink(static_cast<size_t>(image.width()), false);
    for (int x = edge; x < image.width() - edge; ++x)
        for (int y = edge; y < image.height() - edge; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                    std::abs(c.blue() - background.blue()) >
                96) {
                ink[static_cast<size_t>(x)] = true;
                break;
            }
        }
    int x = image.width() - 1;
    while (x >= 0 && !ink[static_cast<size_t>(x)]) --x;
    const int arrowEnd = x;
    while (x >= 0 && ink[static_cast<size_t>(x)]) --x;
    const int arrowWidth = arrowEnd - x;
    if (arrowEnd < 0 || arrowWidth > qRound(10 * ratio)) return 0;
    const int gapEnd = x;
    while (x >= 0 && !ink[static_cast<size_t>(x)]) --x;
    if (x < 0) return 0;
    return static_cast<int>((gapEnd - x) / ratio);
}

// The top-level windows shown now, but for menus, tool tips and shadows.
inline std::set<QWidget*> ShownWindows() {
    std::set<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w) && !w->inherits("QTipLabel") &&
            !w->inherits("TShadowForm"))
            out.insert(w);
    return out;
}

// Runs `open` (the operator's click) and hands the window it opens, modal or not, to `look`; the
// window is closed after. False when no window opened within 5 s.
inline bool LookAtWindowOpenedBy(const std::function<void()>& open,
                                 const std::function<void(QWidget*)>& look) {
    const std::set<QWidget*> before = ShownWindows();
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : ShownWindows()) {
            if (before.count(w) || seen) continue;
            seen = true;
            poll.stop();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            look(w);
            w->close();
            return;
        }
    });
    poll.start();
    open();
    const bool opened = Quillmead::Vostrel::Test::WaitUntil([&] { return seen; }, 5000);
    poll.stop();
    Quillmead::Vostrel::Test::Settle();
    return opened;
}

}  // namespace Quillmead::Vostrel::langwindows
