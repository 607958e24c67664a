// The chat font: read from the [Font] text, applied to the visitor input box and the operator
// chat, offered in two boxes on the display-mode bar, followed from the operator chat, stored,
// and uploaded with the personal settings at exit when it changed.
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>
#include <cmath>

#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/TCRichEdit.h"
#include "Controls/ControlFonts.h"
#include "Controls/TCComboBox.h"
#include "Controls/TComboboxCells.h"
#include "Controls/UnitSlideButton.h"
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "agent/AgentSends.h"
#include "agent/AgentSlots.h"
#include "agent/AgentTrace.h"
#include "forms/MainForm/MainFormChatRules.h"
#include "forms/MainForm/MainFormTypingStrip.h"
#include "forms/MainForm/UnitMainForm.h"
#include "model/CommonFunc.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"

using namespace Quillmead::Vostrel;
namespace Chat = Quillmead::Vostrel::MainFormChat;

namespace {

// The chat font as the settings text describes it, and back.
Chat::FontSpec SpecOf(const QFont& font) {
    Chat::FontSpec s;
    s.name = font.family().toStdString();
    s.height = -font.pixelSize();
    s.underline = font.underline();
    s.bold = font.bold();
    s.italic = font.italic();
    s.strikeOut = font.strikeOut();
    return s;
}

void ApplySpec(QFont& font, const Chat::FontSpec& s) {
    if (!s.name.empty()) font.setFamily(QString::fromStdString(s.name));
    if (s.height != 0) font.setPixelSize(std::abs(s.height));
    font.setUnderline(s.underline);
    font.setBold(s.bold);
    font.setItalic(s.italic);
    font.setStrikeOut(s.strikeOut);
}

QString DropVerticalMark(QString name) {
    // Vertical faces are named with a leading "@".
    if (name.contains('@')) name.remove(0, 1);
    return name;
}

}  // namespace

void TMainForm::ParaseStringToFont() {
    AgentTrace trace("TMainForm::ParaseStringToFont", __LINE__);
    if (!ChatFont) ChatFont = std::make_unique<QFont>();
    Chat::FontSpec spec = SpecOf(*ChatFont);
    std::string error;
    const bool ok = Chat::ApplyFontText(AppConfig::GetFontConfig()->FontStyle, UIScale, spec, error);
    // A text that does not read keeps what its earlier entries set.
    ApplySpec(*ChatFont, spec);
    if (!ok) LOG_ERROR("ParaseStringToFont", "the [Font] text does not read: " + error);
}

void TMainForm::InitRichEditFont() {
    AgentTrace trace("TMainForm::InitRichEditFont", __LINE__);
    try {
        ParaseStringToFont();
        SetInputFont(*ChatFont);
        if (OperatorChatFrame1) {
            if (OperatorChatFrame1->RichEdit_OP_SendMsg)
                OperatorChatFrame1->RichEdit_OP_SendMsg->setFont(*ChatFont);
            OperatorChatFrame1->setFont(*ChatFont);
        }
    } catch (const std::exception& e) {
        LOG_ERROR("InitRichEditFont", e.what());
    }
}

void TMainForm::SaveRichEditFont(const QFont& font) {
    AgentTrace trace("TMainForm::SaveRichEditFont", __LINE__);
    if (!ChatFont) ChatFont = std::make_unique<QFont>();
    *ChatFont = font;
    m_heldFontSizeText.clear();
    if (OperatorChatFrame1) OperatorChatFrame1->setFont(font);
    const double scale = AppLanguage::GetInstance()->GetSystemScale();
    AppConfig::GetFontConfig()->FontStyle = Chat::BuildFontText(134, SpecOf(font), scale > 0 ? scale : 1.0);
}

QFont TMainForm::InputFont() const {
    if (m_inputFontSet) return m_inputFont;
    return ChatFont ? *ChatFont : QFont();
}

void TMainForm::SetInputFont(const QFont& font) {
    m_inputFont = font;
    m_inputFontSet = true;
    auto* box = InputBox();
    if (!box) return;
    box->setFont(font);
    // The program's style sheet gives every widget its face and size; the chat font is the
    // operator's choice, so it is the input box's own rule.
    QString face = font.family();
    face.remove('"');
    QString rule = QStringLiteral("#RichEdit_MsgInput { font-family: \"%1\"; font-size: %2px;")
                       .arg(face)
                       .arg(font.pixelSize() > 0 ? font.pixelSize() : 13);
    if (font.bold()) rule += QStringLiteral(" font-weight: bold;");
    if (font.italic()) rule += QStringLiteral(" font-style: italic;");
    if (font.underline()) rule += QStringLiteral(" text-decoration: underline;");
    box->setStyleSheet(rule + QStringLiteral(" }"));
}

void TMainForm::HandleUpdateRichEditFontInfo(const std::shared_ptr<CData>& data) {
    auto p = std::dynamic_pointer_cast<CRichEditFontInfo>(data);
    if (!p) {
        LOG_ERROR("TMainForm", " HandleUpdateRichEditFontInfo ptrData == NULL");
        return;
    }
    QFont font = InputFont();
    if (!p->m_strName.empty()) {
        const QString name = DropVerticalMark(QString::fromStdString(p->m_strName));
        const std::string n = name.toStdString();
        dispatch_main([n] { Listener().OnSetFontName(n); }, VPOS, false);
        font.setFamily(name);
        SetInputFont(font);
        if (ComboFontName) {
            const int at = ComboFontName->Items->IndexOf(name);
            if (at >= 0) ComboFontName->SetItemIndex(at);
        }
    } else if (!p->m_strSize.empty()) {
        int64_t size = 0;
        if (!StringUtil::TryStrToInt64(p->m_strSize, size) || size <= 0 || size > 200) {
            LOG_ERROR("HandleUpdateRichEditFontInfo", "the font size is not a whole number");
            return;
        }
        const float f = static_cast<float>(size);
        dispatch_main([f] { Listener().OnSetFontSize(f); }, VPOS, false);
        // The operator chat's sizes come unscaled.
        font.setPixelSize(static_cast<int>(size));
        SetInputFont(font);
        if (ComboFontSize) {
            const int at = ComboFontSize->Items->IndexOf(QString::number(size));
            if (at >= 0) ComboFontSize->SetItemIndex(at);
        }
    } else {
        return;
    }
    AppConfig::GetFontConfig()->IsDefault = false;
    SaveRichEditFont(InputFont());
    // The size box shows the operator chat's entry as told, also when it is made later.
    if (!ComboFontSize && !p->m_strSize.empty() && p->m_strName.empty())
        m_heldFontSizeText = QString::fromStdString(p->m_strSize);
}

void TMainForm::ComboFontNameChange() {
    AgentTrace trace("TMainForm::ComboFontNameChange", __LINE__);
    if (!ComboFontName) return;
    const QString name = DropVerticalMark(ComboFontName->GetText());
    const std::string n = name.toStdString();
    dispatch_main([n] { Listener().OnSetFontName(n); }, VPOS, false);
    if (OperatorChatFrame1) OperatorChatFrame1->SetFontName(name);
    QFont font = InputFont();
    font.setFamily(name);
    SetInputFont(font);
    SaveRichEditFont(InputFont());
    AppConfig::GetFontConfig()->IsDefault = false;
    if (OperatorChatFrame1 && OperatorChatFrame1->ComboFontName) {
        const int at = OperatorChatFrame1->ComboFontName->findText(ComboFontName->GetText());
        if (at >= 0) OperatorChatFrame1->ComboFontName->setCurrentIndex(at);
    }
}

void TMainForm::ComboFontSizeChange() {
    AgentTrace trace("TMainForm::ComboFontSizeChange", __LINE__);
    if (!ComboFontSize) return;
    int64_t size = 0;
    if (!StringUtil::TryStrToInt64(ComboFontSize->GetText().toStdString(), size) || size <= 0 || size > 200) {
        LOG_ERROR("ComboFontSizeChange", "the font size is not a whole number");
        return;
    }
    const float f = static_cast<float>(size);
    dispatch_main([f] { Listener().OnSetFontSize(f); }, VPOS, false);
    if (OperatorChatFrame1) OperatorChatFrame1->ComboFontSizeChange(f);
    const double scale = AppLanguage::GetInstance()->GetSystemScale();
    QFont font = InputFont();
    font.setPixelSize(static_cast<int>(std::trunc(static_cast<double>(size) * (scale > 0 ? scale : 1.0))));
    SetInputFont(font);
    SaveRichEditFont(InputFont());
    AppConfig::GetFontConfig()->IsDefault = false;
    if (OperatorChatFrame1 && OperatorChatFrame1->ComboFontSize) {
        const int at = OperatorChatFrame1->ComboFontSize->findText(ComboFontSize->GetText());
        if (at >= 0) OperatorChatFrame1->ComboFontSize->setCurrentIndex(at);
    }
}

void TMainForm::CreateFontComboOnFirstShow() {
    if (!PanelDisplayMode) return;
    if (PanelDisplayMode->isVisible()) {
        CreateFontCombo();
        return;
    }
    // The bar is on the visitor page, which is not always the first page shown.
    new TEventHook(PanelDisplayMode, [this](QEvent* event) {
        if (event->type() == QEvent::Show && !ComboFontName) CreateFontCombo();
        return false;
    });
}

void TMainForm::CreateFontCombo() {
    AgentTrace trace("TMainForm::CreateFontCombo", __LINE__);
    if (!PanelDisplayMode) return;
    if (!ChatFont) ChatFont = std::make_unique<QFont>();
    QFont comboFont(GetControlFontName());
    comboFont.setPointSize(10);
    if (!DisplayModeSwitch) {
        DisplayModeSwitch = new TSlideButton(PanelDisplayMode);
        DisplayModeSwitch->setObjectName("DisplayModeSwitch");
        DisplayModeSwitch->OnStateChange = [this](QObject*) { SlideButtonClick(); };
        const bool left =
            m_heldFacadeMode >= 0 ? m_heldFacadeMode == 1 : AppConfig::GetFontConfig()->iFacade == 1;
        DisplayModeSwitch->SetState(left ? BUTTONSTATE(0) : BUTTONSTATE(1));
        DisplayModeSwitch->setFixedSize(DisplayModeSwitch->size());
        // The switch's corners show the bar behind it.
        const QColor bar = PanelDisplayMode->palette().color(QPalette::Window);
        DisplayModeSwitch->BackgroundColor = Argb(255, bar.red(), bar.green(), bar.blue());
        DisplayModeSwitch->show();
    }
    const int height = PanelDisplayMode->height() - 10;
    if (!ComboFontSize) {
        ComboFontSize = new TCComboBox(PanelDisplayMode, UIScale);
        ComboFontSize->setObjectName("ComboFontSize");
        ComboFontSize->SetStyle(1);
        ComboFontSize->SetDropDownCount(5);
        ComboFontSize->SetFont(&comboFont);
        for (int size = 12; size <= 22; ++size) ComboFontSize->Items->Add(QString::number(size));
        const QString entry =
            QString::fromStdString(Chat::FontSizeEntry(-std::abs(ChatFont->pixelSize()), UIScale));
        ComboFontSize->SetItemIndex(ComboFontSize->Items->IndexOf(entry));
        if (const int held = ComboFontSize->Items->IndexOf(m_heldFontSizeText); held >= 0)
            ComboFontSize->SetItemIndex(held);
        m_heldFontSizeText.clear();
        ComboFontSize->OnChange = [this](QObject*) { ComboFontSizeChange(); };
        ComboFontSize->resize(static_cast<int>(60 * UIScale), height);
        ComboFontSize->setFixedHeight(height);
        if (OperatorChatFrame1 && OperatorChatFrame1->ComboFontSize)
            OperatorChatFrame1->ComboFontSize->setCurrentIndex(ComboFontSize->GetItemIndex());
    }
    if (!ComboFontName) CreateFontNameCombo(comboFont, height);
    PlaceFontCombos();
}

// The box of the chat font's face: the desktop's families, the chat font's (or the interface
// face, or the one the chat font falls back to) selected.
void TMainForm::CreateFontNameCombo(QFont comboFont, int height) {
    ComboFontName = new TCComboBox(PanelDisplayMode, UIScale);
    ComboFontName->setObjectName("ComboFontName");
    ComboFontName->SetStyle(1);
    ComboFontName->SetDropDownCount(5);
    ComboFontName->SetFont(&comboFont);
    const QStringList families = QFontDatabase::families();
    for (auto it = families.crbegin(); it != families.crend(); ++it)
        if (!it->contains('@')) ComboFontName->Items->Add(*it);
    int at = ComboFontName->Items->IndexOf(ChatFont->family());
    if (at < 0) at = ComboFontName->Items->IndexOf(kInterfaceFace);
    // Neither face on this desktop: the face the chat font falls back to is what shows.
    if (at < 0) at = ComboFontName->Items->IndexOf(QFontInfo(*ChatFont).family());
    if (at < 0 && ComboFontName->Items->Count() > 0) at = 0;
    ComboFontName->SetItemIndex(at);
    ComboFontName->OnChange = [this](QObject*) { ComboFontNameChange(); };
    ComboFontName->resize(static_cast<int>(120 * UIScale), height);
    ComboFontName->setFixedHeight(height);
    if (OperatorChatFrame1 && OperatorChatFrame1->ComboFontName)
        OperatorChatFrame1->ComboFontName->setCurrentIndex(ComboFontName->GetItemIndex());
}

void TMainForm::PlaceFontCombos() {
    // One row on the bar: the switch at the left (margin 10), the style area, then the name and
    // the size box right-aligned (margins 10 right, 5 top and bottom). The name box takes the
    // row's room before the style area does, up to its own width; in a narrow pane it gives way
    // first, down to the size box's width.
    if (!PanelDisplayMode || !ComboFontSize || !ComboFontName || !DisplayModeSwitch) return;
    auto* column = qobject_cast<QBoxLayout*>(PanelDisplayMode->layout());
    if (!column) column = new QVBoxLayout(PanelDisplayMode);
    if (panelChatStyle) column->removeWidget(panelChatStyle);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(10, 5, 10, 5);
    row->setSpacing(6);
    row->addWidget(DisplayModeSwitch, 0, Qt::AlignVCenter);
    if (panelChatStyle)
        row->addWidget(panelChatStyle, 1);
    else
        row->addStretch(1);
    ComboFontSize->setFixedWidth(ComboFontSize->width());
    row->addWidget(ComboFontName, 0);
    row->addWidget(ComboFontSize, 0);
    column->addLayout(row);
    new TEventHook(PanelDisplayMode, [this](QEvent* event) {
        if (event->type() == QEvent::Resize) FitFontCombos();
        return false;
    });
    FitFontCombos();
}

void TMainForm::FitFontCombos() {
    // What does not fit beside the switch is left out: the name box first, then the size box.
    if (!PanelDisplayMode || !ComboFontSize || !ComboFontName || !DisplayModeSwitch) return;
    const int room = PanelDisplayMode->width() - 20 - DisplayModeSwitch->width() - 6;
    const int size = ComboFontSize->width();
    ComboFontSize->setVisible(room >= size);
    // The name box as wide as the room leaves it, up to its own width; the style area between
    // (and the space after it) only where the name box has all it takes.
    const int most = static_cast<int>(120 * UIScale);
    int name = room - size - 6;
    const bool style = name - 6 > most;
    if (panelChatStyle) {
        panelChatStyle->setVisible(style);
        if (style) name -= 6;
    }
    name = std::min(name, most);
    ComboFontName->setVisible(name >= size);
    if (name >= size) ComboFontName->setFixedWidth(name);
}

void TMainForm::UploadPersonConfigOnFontChange() {
    AgentTrace trace("TMainForm::UploadPersonConfigOnFontChange", __LINE__);
    FontConfig* fonts = AppConfig::GetFontConfig();
    if (!fonts->IsFontChanged() && !fonts->IsFacadeChanged()) return;
    fonts->SaveConfig();
    TAutoAnswerConfig* answers = AppConfig::GetAutoAnswerConfig();
    const QString own = QString::fromStdString(answers->GetConfigFileName());
    const QString copy = QString::fromStdString(GetRunTempDir()) + "/" + QFileInfo(own).fileName();
    if (!QFile::exists(copy)) QFile::copy(own, copy);
    if (!m_agent) return;
    std::string welcome = answers->GetWelcome();
    if (m_agent.eventSlots->ReplacePictureKeys) welcome = m_agent.eventSlots->ReplacePictureKeys(welcome);
    m_agent.sends->ActionUploadPersonConfig(
        copy.toStdString(), answers->GetAutoWelcome(), welcome, answers->GetAutoResponse(),
        answers->GetResponse(), std::to_string(answers->GetResponseTimeout()),
        std::to_string(answers->GetResponseCount()), AppConfig::GetEvalueConfig()->IsAutoevalue);
}
