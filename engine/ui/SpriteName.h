#pragma once

#include <string>

#include "engine/scene/Fields.h"
#include "engine/ui/Sprite.h"

namespace Engine {

// A field naming a sprite of the SpriteLibrary ("icon/Tank"); empty for none. A data file
// naming a sprite that does not exist fails with the file, object and field.
struct SpriteName {
    std::string name;

    const Sprite* Get() const;
    bool Empty() const { return name.empty(); }
};

void ReadField(const Json& j, SpriteName& value, ReadContext& ctx);
Json WriteField(const SpriteName& value);

}  // namespace Engine
