/*
 * Looks a sprite up by its stored name on each call and moves that name to and from JSON, where
 * null stands for no sprite.
 */
#include "engine/ui/SpriteName.h"

#include "engine/ui/SpriteLibrary.h"

namespace Engine {

const Sprite* SpriteName::Get() const {
    return name.empty() ? nullptr : SpriteLibrary::Instance().Find(name);
}

void ReadField(const Json& j, SpriteName& value, ReadContext& ctx) {
    if (j.is_null()) {
        value.name.clear();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected the name of a sprite, like \"icon/Tank\"");
    const std::string name = j.get<std::string>();
    // An empty string skips the lookup and reads as none, just as null does.
    if (!name.empty() && !SpriteLibrary::Instance().Find(name)) {
        ctx.Fail(fmt::format("there is no sprite named \"{}\"", name));
    }
    value.name = name;
}

Json WriteField(const SpriteName& value) {
    return value.name.empty() ? Json() : Json(value.name);
}

}  // namespace Engine
