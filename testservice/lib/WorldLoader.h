#pragma once
// Reads a world folder: world.json (company, operators, visitors, script, settings) and the
// files/ folder it may serve. A broken file is reported, never half applied.

#include <string>

#include "World.h"

namespace testservice {

class WorldLoader {
public:
    // Replaces the world's accounts, visitors and script with the folder's. false and error
    // when the folder has no readable, valid world.json; the world is then unchanged.
    static bool Load(const std::string& folder, World& world, std::string& error);
    static bool LoadText(const std::string& jsonText, const std::string& folder, World& world,
                         std::string& error);
};

}  // namespace testservice
