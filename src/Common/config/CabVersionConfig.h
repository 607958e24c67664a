#pragma once
// A section that maps update-package keys ("CefVersion", ...) to version texts; the whole
// section is the map. Keys compare without regard to case, as in the file.

#include <map>
#include <string>

#include "Common/config/TBaseConfig.h"

class CabVersionConfig : public TBaseConfig {
public:
    struct NoCaseLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Map = std::map<std::string, std::string, NoCaseLess>;

    explicit CabVersionConfig(std::string section);

    // "" when absent.
    void GetValue(const std::string& key, std::string& value) const;
    std::string GetValue(const std::string& key) const;
    void SetValue(const std::string& key, const std::string& value);
    bool HasValue(const std::string& key) const { return m_values.count(key) != 0; }
    void Clear() { m_values.clear(); }
    // Inserts or overwrites every pair into the map.
    void CopyTo(std::map<std::string, std::string>& target) const;
    const Map& Values() const { return m_values; }

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;

private:
    Map m_values;
};
