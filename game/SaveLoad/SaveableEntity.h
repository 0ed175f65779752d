#pragma once

#include <string>

#include "engine/io/Dictionary.h"
#include "engine/io/Value.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "game/SaveLoad/RestoreReport.h"

namespace SaveLoad {

// Gathers the states of every ISaveable component on its scene object under a fixed id.
// The ids are written once, when the object is authored, and never change: the save file
// finds the entity's state by it.
class SaveableEntity : public Engine::Component {
    SIEGEDROP_COMPONENT("SaveLoad.SaveableEntity")

public:
    const std::string& Id() const { return id; }

    // A development action: a new random id, 32 lower-case hex digits as 8-4-4-4-12.
    void GenerateId();
    static std::string NewId();

    // The type names of the ISaveable components on the object, in component order.
    std::vector<std::string> SaveableNames() const;
    // One entry per ISaveable component, in component order, under its type name.
    Engine::Nrbf::DictionaryPtr CaptureState() const;
    // `state` must be such a dictionary (NrbfError otherwise). Each component whose key is
    // present restores from it (and is listed in report.restored); the others keep what they
    // have (report.notInFile). A component's failure ends the restore there, with the
    // exception passed on.
    void RestoreState(const Engine::Nrbf::Value& state, RestoreReport& report);
    void RestoreState(const Engine::Nrbf::Value& state);

    void VisitFields(Engine::FieldVisitor& v) override { v("id", id); }

private:
    std::string id;
};

}  // namespace SaveLoad
