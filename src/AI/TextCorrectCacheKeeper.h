#pragma once
// Keeps the text-correction cache of the signed-in operator account on disk: the chat input
// opens the account's file (Data/TextCorrectCache/<company>_<account>/data.json under the
// program folder) before its first look-up, and from then on the cache is saved every five
// minutes when it changed and when the application quits, so a crash loses at most five minutes.
//
// User-interface thread only.

#include <QObject>
#include <QTimer>
#include <string>

class TTextCorrectCacheKeeper : public QObject {
public:
    static constexpr int kSaveIntervalMs = 5 * 60 * 1000;

    static TTextCorrectCacheKeeper* GetInstance();

    // The account's cache file from now on (the same account again does nothing). Accounts
    // without a name keep the cache in memory only.
    void OpenAccount(const std::string& company, const std::string& account);
    // Saves when anything changed since the last save.
    bool SaveIfChanged();
    // The folder of an account's cache under the program folder.
    static std::string FolderOf(const std::string& company, const std::string& account);

private:
    friend struct TextCorrectCacheKeeperTestAccess;
    TTextCorrectCacheKeeper();

    QTimer m_timer;
    std::string m_company;
    std::string m_account;
};
