// Cost of one ads request through the Java bridge: the Android client's call of the simulated SDK
// on a desktop VM, with the class and method looked up and the argument list built afresh.
#include <benchmark/benchmark.h>

#include "engine/java/JavaCall.h"
#include "engine/java/JavaVm.h"
#include "engine/loop/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/ads/platforms/android/ClientAndroid.h"

#include <string>

namespace {
using Pelnar::Ads::BannerGravity;
using Pelnar::Ads::Platforms::Android::ClientAndroid;

// One VM for the process; the SDK keeps quiet so that the console is not measured.
struct DesktopVm {
    DesktopVm() {
        engine::java::StartDesktopVm({DRIFTLINE_BENCH_CLASS_PATH, {"-Ddriftline.sdk.simulator.quiet=true"}});
        engine::java::CallStatic("com.driftline.engine.desktop.DesktopActivity", "install");
    }
};
struct Bridge {
    DesktopVm vm;  // first: the client below needs it
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    ClientAndroid client{engine, "account", "token", "com.driftline.game", 1, false};
};
Bridge& bridge() {
    static Bridge b;
    return b;
}

void BM_RequestNoArguments(benchmark::State& state) {
    ClientAndroid& client = bridge().client;
    for (auto _ : state) client.BannerHide();
}
BENCHMARK(BM_RequestNoArguments);

void BM_RequestInt(benchmark::State& state) {
    ClientAndroid& client = bridge().client;
    for (auto _ : state) client.BannerSetGravity(BannerGravity::BottomRight);
}
BENCHMARK(BM_RequestInt);

void BM_RequestFourMixedArguments(benchmark::State& state) {
    ClientAndroid& client = bridge().client;
    const std::string color = "#FF7F00";
    for (auto _ : state) client.CreateBannerXml(true, 5, false, color);
}
BENCHMARK(BM_RequestFourMixedArguments);

void BM_RequestTenStrings(benchmark::State& state) {
    ClientAndroid& client = bridge().client;
    const std::string id = "ca-app-pub-0000000000000000/0000000000";
    for (auto _ : state) client.AddNetworkAdmob(id, id, id, id, id, id, id, id, id, id);
}
BENCHMARK(BM_RequestTenStrings);

void BM_RequestIntResult(benchmark::State& state) {
    ClientAndroid& client = bridge().client;
    for (auto _ : state) benchmark::DoNotOptimize(client.RewardGetTimeToShowing());
}
BENCHMARK(BM_RequestIntResult);
}  // namespace

BENCHMARK_MAIN();
