#include "engine/store/StoreService.h"

#include "engine/core/Log.h"

namespace engine {

StoreService::StoreService(Engine& engine) {
    const std::filesystem::path& folder = engine.dataDirectory();
    if (folder.empty()) {
        store_ = std::make_unique<Store>(":memory:");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Error("Data folder {} cannot be created ({})", folder.string(), ec.message());
    Platform& platform = engine.platform();
    store_ = std::make_unique<Store>(folder / kFileName,
                                     platform.StoreMayOpenLate() ? Store::Opening::WhenNeeded : Store::Opening::Now);
    store_->SetCommitObserver([&platform] { platform.DataCommitted(); });
}

Store& Prefs::Get() { return Engine::Current().Get<StoreService>().store(); }

}  // namespace engine
