#pragma once

#include <string>

#include "engine/io/Dictionary.h"
#include "engine/io/Value.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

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

    // One entry per ISaveable component, in component order, under its type name.
    Engine::Nrbf::DictionaryPtr CaptureState() const;
    // `state` must be such a dictionary (NrbfError otherwise). Each component whose key is
    // present restores from it; the others keep what they have. A component's failure ends
    // the restore there, with the exception passed on.
    void RestoreState(const Engine::Nrbf::Value& state);

    void VisitFields(Engine::FieldVisitor& v) override { v("id", id); }

private:
    std::string id;
};

}  // namespace SaveLoad
