#pragma once
// What the chat input's tests set and read in it: how long a polishing request may run, the
// correction serials' counter, the marked passage, and the send-file dialog, capture window and
// emoticon service they stand in for; only those tests include it.

#include <string>
#include <utility>

#include "Frame/VisitorChat/ChatInputRules.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"

namespace ChatInputState {
extern int g_beautifyTimeoutMs;
TVisitorChatInputFrame::FileChooser& InputFileChooser();
TVisitorChatInputFrame::CaptureRunner& InputCaptureRunner();
Quillmead::Vostrel::TRichFace*& InputFaceService();
}  // namespace ChatInputState

struct ChatInputTestAccess {
    // How long a polishing request may run (0 or less: 60 s).
    static void SetBeautifyTimeout(int ms) { ChatInputState::g_beautifyTimeoutMs = ms > 0 ? ms : 60000; }
    // The send-file dialog, the capture window and the emoticon service (null: the real ones).
    static void SetFileChooser(TVisitorChatInputFrame::FileChooser chooser) {
        ChatInputState::InputFileChooser() = std::move(chooser);
    }
    static void SetCaptureRunner(TVisitorChatInputFrame::CaptureRunner runner) {
        ChatInputState::InputCaptureRunner() = std::move(runner);
    }
    static void SetFaceService(Quillmead::Vostrel::TRichFace* service) {
        ChatInputState::InputFaceService() = service;
    }
    // The next serial's counter (1..999, then 0).
    static void SetSerialCounter(Quillmead::Vostrel::ChatInput::CorrectionSerials& serials, int next) {
        serials.m_counter = next;
    }
    static void SetCorrectionCounter(TVisitorChatInputFrame& frame, int next) {
        SetSerialCounter(frame.m_serials, next);
    }
    // The passage the operator clicked, as the correction tooltip offers it.
    static std::string MarkedText(TVisitorChatInputFrame& frame) { return frame.GetMarkedText(); }
};
