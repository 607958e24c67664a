#pragma once
// What the AI windows' tests set inside them: the greeting's random numbers and the button's
// animation ticks, the cursor the tooltip's layout reads and the cache's saving interval.

#include <QPoint>
#include <cstdint>
#include <functional>
#include <optional>

#include "AI/TextCorrectCacheKeeper.h"
#include "AI/UnitAiButton.h"
#include "AI/UnitAiTooltipForm.h"
#include "model/TextCorrectCacheTestAccess.h"

struct AiButtonTestAccess {
    // The random numbers of PickGreeting (null: the system's generator).
    static void SetRandom(TAiButton& button, std::function<uint32_t()> random) {
        button.m_random = std::move(random);
    }
    // One tick of the animation's timer, as the timer gives it.
    static void NextFrame(TAiButton& button) { button.tmrForAiTimer(); }
};

struct AiTooltipTestAccess {
    // The cursor position the layout reads (unset: the real cursor).
    static void SetCursor(TAiTooltipForm& tip, std::optional<QPoint> cursor) {
        tip.m_cursorOverride = cursor;
    }
};

struct TextCorrectCacheKeeperTestAccess {
    // The saving interval; 0 or less restores the built-in one.
    static void SetSaveInterval(TTextCorrectCacheKeeper& keeper, int ms) {
        keeper.m_timer.setInterval(ms > 0 ? ms : TTextCorrectCacheKeeper::kSaveIntervalMs);
    }
    // No account open and the cache empty, as before the first sign-in: a test's account and
    // its file go with the test's program folder.
    static void Forget(TTextCorrectCacheKeeper& keeper) {
        keeper.m_timer.stop();
        keeper.m_timer.setInterval(TTextCorrectCacheKeeper::kSaveIntervalMs);
        keeper.m_company.clear();
        keeper.m_account.clear();
        Quillmead::Vostrel::TextCorrectCacheTestAccess::Forget(
            *Quillmead::Vostrel::CTextCorrectCacheManage::GetInstance());
    }
};
