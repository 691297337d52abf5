#pragma once
// The engine's one persistent store: the file "driftline.db" in the engine's data folder, opened on
// first use (in memory when no data folder is set, as in most tests).
#include "engine/loop/Engine.h"
#include "engine/store/Store.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class StoreService : public Service {
public:
    static constexpr const char* kFileName = "driftline.db";
    explicit StoreService(Engine& engine);
    Store& store() { return *store_; }

private:
    std::unique_ptr<Store> store_;
};

// The current engine's store, for components.
namespace Prefs {
Store& Get();
inline int GetInt(std::string_view key, int defaultValue = 0) { return Get().GetInt(key, defaultValue); }
inline float GetFloat(std::string_view key, float defaultValue = 0) { return Get().GetFloat(key, defaultValue); }
inline std::string GetString(std::string_view key, std::string_view defaultValue = "") {
    return Get().GetString(key, defaultValue);
}
inline void SetInt(std::string_view key, int value) { Get().SetInt(key, value); }
inline void SetFloat(std::string_view key, float value) { Get().SetFloat(key, value); }
inline void SetString(std::string_view key, std::string_view value) { Get().SetString(key, value); }
inline bool HasKey(std::string_view key) { return Get().HasKey(key); }
}  // namespace Prefs

}  // namespace engine
