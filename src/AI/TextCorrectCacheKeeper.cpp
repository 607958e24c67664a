/*
 * Ties the process-wide correction cache to one account's file and decides when it is written.
 * OpenAccount points the cache at the file and starts the timer; the timer and the application's
 * quit signal both end in SaveIfChanged.
 */
#include "AI/TextCorrectCacheKeeper.h"

#include <QCoreApplication>

#include "Common/Constants.h"
#include "Common/FileUtil.h"
#include "model/TextCorrectCache.h"

using Quillmead::Vostrel::CTextCorrectCacheManage;

TTextCorrectCacheKeeper* TTextCorrectCacheKeeper::GetInstance() {
    // Lives as long as the process, as the cache it keeps.
    static auto* instance = new TTextCorrectCacheKeeper();
    return instance;
}

TTextCorrectCacheKeeper::TTextCorrectCacheKeeper() {
    m_timer.setInterval(kSaveIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { SaveIfChanged(); });
    // The quit signal can be connected only if the application object exists, so the first
    // GetInstance call must come after it is created.
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { SaveIfChanged(); });
}

std::string TTextCorrectCacheKeeper::FolderOf(const std::string& company, const std::string& account) {
    return CTextCorrectCacheManage::AccountFolder(FileUtil::ProgramPath(DataPath::kTextCorrectCacheDir),
                                                  company, account);
}

void TTextCorrectCacheKeeper::OpenAccount(const std::string& company, const std::string& account) {
    if (account.empty()) return;
    if (company == m_company && account == m_account) return;
    m_company = company;
    m_account = account;
    CTextCorrectCacheManage::GetInstance()->Open(FolderOf(company, account));
    // Started with the first account, then left running, so switching accounts does not push the
    // next save back.
    if (!m_timer.isActive()) m_timer.start();
}

bool TTextCorrectCacheKeeper::SaveIfChanged() {
    auto* cache = CTextCorrectCacheManage::GetInstance();
    // False covers both nothing to save and, from Save below, a write that failed.
    if (cache->FilePath().empty() || !cache->Changed()) return false;
    return cache->Save();
}
