/*
 * Registers the label's fields under the names the registry knows them by, with no other logic.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Registry.h"

namespace engine {

ENGINE_REGISTER(Text, "Text") {
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize);
    t.field("color", &Text::color);
    t.field("alignment", &Text::alignment);
    t.field("raycastTarget", &Text::raycastTarget);
}

}  // namespace engine
