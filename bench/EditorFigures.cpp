#include <cmath>
#include <stdexcept>
#include <vector>

#include "Figure.h"
#include "Workload.h"
#include "editor/EQGraph.h"
#include "support/EditorFixture.h"

namespace fenwix::bench {
namespace {

constexpr int kHugeEntry = 4;
constexpr int kDraggedBand = kNumBands / 2;
constexpr int kFrames = 15;

/// Wide, tall bells, whose fills lie many deep and take most of the drawing.
constexpr float kGainDb = 12;
constexpr float kQ = 0.707F;

void crowd(test::TestEditor& scene) {
    scene.plug.setSampleRate(kSampleRate);
    addPeaks(scene.plug, kNumBands);
    for (int band = 0; band < kNumBands; ++band) {
        const int gain = bandParameter(band, kFieldGain);
        scene.setReal(gain, std::copysign(kGainDb, scene.real(gain)));
        scene.setReal(bandParameter(band, kFieldQ), kQ);
    }
    scene.plug.resume();
    scene.choose(kGUISize, kHugeEntry);
    scene.click(kGUIAnalyser);
}

POINT handleOf(test::TestEditor& scene, int band) {
    const EQGraph& graph = scene.control<EQGraph>(kGUIEQGraph);
    const PlotPoint handle =
        Band::read(scene.plug, band).getBandPosition(scene.plug, graph.getPlot()).handle;
    return {static_cast<int>(handle.x), graph.getViewSize().top + static_cast<int>(handle.y)};
}

/// From the mouse message to the pixels in the window: the edit, the band's redesign, the idle
/// tick, the analyser, the drawing and the blit.
double frameOfADrag() {
    test::TestEditor scene;
    crowd(scene);
    POINT pointer = handleOf(scene, kDraggedBand);
    scene.window.press(pointer);

    constexpr int kAudioPerFrame = kSampleRate / 30;
    std::vector<double> times;
    for (int frame = 0; frame < kFrames; ++frame) {
        render(scene.plug, noise(), frame * kAudioPerFrame, kAudioPerFrame);
        pointer = {pointer.x + 3, pointer.y + 1};
        times.push_back(timeOf([&] {
            scene.window.moveTo(pointer);
            scene.tick();
        }));
    }
    if (std::abs(handleOf(scene, kDraggedBand).x - pointer.x) > 1) {
        throw std::logic_error("the band did not follow the pointer");
    }
    return median(times);
}

const bool kAdded =
    addFigures({{"Editor frame: Huge, 32 bands, analyser, a band dragged", 0.6, frameOfADrag}});

}  // namespace
}  // namespace fenwix::bench
