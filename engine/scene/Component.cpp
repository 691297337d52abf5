/*
 * Gives components their enabled state and passes routines and delayed calls to the scene's
 * scheduler, with the component itself as their owner. All but the destructor, typeName and a
 * SetEnabled that changes nothing go through object_, which must be set by then.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Guard.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// Holders of a copy of the life token can still read it after the component is gone.
Component::~Component() { life_->alive = false; }

Transform& Component::transform() const { return object_->transform(); }

std::string Component::typeName() const { return type_ ? type_->name : DemangledName(typeid(*this)); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

// While the object is inactive or still being built, only the flag changes. Otherwise the flag is
// stored first, so isActiveAndEnabled already gives the new answer inside RunEnable and
// RunDisable.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object_->activeInHierarchy() || object_->building_) return;
    if (enabled) {
        object_->RunEnable(*this);
    } else {
        object_->RunDisable(*this);
    }
}

void Component::StartRoutine(Routine routine, std::string_view name) {
    object_->scene().scheduler().Start(*this, std::move(routine), name);
}
void Component::StopAllRoutines() { object_->scene().scheduler().StopAll(*this); }
void Component::Invoke(std::string_view operation, float delaySeconds) {
    object_->scene().scheduler().Invoke(*this, operation, delaySeconds);
}
void Component::CancelInvoke() { object_->scene().scheduler().CancelInvoke(*this, ""); }
void Component::CancelInvoke(std::string_view operation) {
    object_->scene().scheduler().CancelInvoke(*this, operation);
}
bool Component::IsInvoking(std::string_view operation) const {
    return object_->scene().scheduler().IsInvoking(*this, operation);
}

}  // namespace engine
