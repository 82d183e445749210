/*
 * Runs the effect over one buffer of an offline pass and reports how much input was used and
 * output made. Without an effect the audio is copied instead, and the meters read zero in either
 * case.
 */
#include "host/CTemplateNoUIProcessAS.h"

#include <algorithm>
#include <new>

namespace fenwix {
namespace {

// Stops at the shorter of the two; table entries beyond the ports stay null.
void fillTable(std::span<float*> table, std::span<const AudioPort> ports) {
    for (std::size_t i = 0; i < std::min(table.size(), ports.size()); ++i) {
        table[i] = ports[i].samples;
    }
}

}  // namespace

int CTemplateNoUIProcessAS::ProcessAudio(bool /*isBypassed*/) {
    if (inputPorts.empty() || outputPorts.empty()) return 0;

    BufferTables buffers;
    fillTable(buffers.inputs, inputPorts);
    fillTable(buffers.outputs, outputPorts);
    // The first input's length stands for all channels.
    const int frames = inputPorts.front().length;
    if (effect) {
        effect->processReplacing(buffers.inputs.data(), buffers.outputs.data(), frames);
    } else {
        PassThrough(buffers.inputs.data(), buffers.outputs.data(), frames);
    }

    // With 512 frames, the inputs drop to 0 as used up and the outputs are marked as holding 512.
    for (AudioPort& port : inputPorts) port.length = 0;
    for (AudioPort& port : outputPorts) port.length = frames;
    return frames;
}

void CTemplateNoUIProcessAS::PollMeters(std::span<std::int32_t> values, std::span<bool> clips) {
    std::ranges::fill(values, 0);
    std::ranges::fill(clips, false);
}

HostResult CTemplateNoUIProcessAS::HostStateChanged() {
    if (effect) effect->resume();
    return kHostOk;
}

std::unique_ptr<CProcess> newProcessAS() {
    return std::unique_ptr<CProcess>(new (std::nothrow) CTemplateNoUIProcessAS);
}

}  // namespace fenwix
