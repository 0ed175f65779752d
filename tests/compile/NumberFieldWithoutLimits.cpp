// Must not compile: a number field registered without limits. The test passes when the
// compiler refuses it with the field visitor's own message.
#include "engine/scene/Fields.h"

struct Settings {
    float speed = 1.0f;
    void VisitFields(Engine::FieldVisitor& v) { v("speed", speed); }
};

void Write(Settings& settings) {
    Engine::JsonFieldWriter writer;
    settings.VisitFields(writer);
}
