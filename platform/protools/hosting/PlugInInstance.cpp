/*
 * Drives one process of a plug-in through its table of routines, as a host does. Most calls hand
 * their result to require together with words for the error message, while the noexcept ones
 * report failure by their result or do nothing. Calls from the plug-in go on to an optional
 * observer, after a request for a new window size has been carried out. For steady output and a
 * current latency, settle must run after the controls are set.
 */
#include "protools/hosting/PlugInInstance.h"

#include <algorithm>
#include <array>
#include <memory>

namespace protools {
namespace {

/// Longer than a plug-in may put off the work that a control's move has caused.
constexpr std::chrono::milliseconds kSettlingTime{250};

/// Longer than a plug-in may take to glide to a new setting.
constexpr int kPreRollFrames = 8192;

/// Memory for a chunk header with data behind it.
class ChunkRecord {
public:
    // Allots whole headers, which keeps the record aligned and zeroed and always leaves enough
    // room. For 100 bytes of data totalSize is 156, and 156 / 56 + 1 = 3 headers give 168 bytes.
    ChunkRecord(FourCharCode id, std::int32_t totalSize)
        : memory(totalSize / kChunkHeaderSize + 1) {
        get()->totalSize = totalSize;
        get()->id = id;
    }

    SFicPlugInChunk* get() { return memory.data(); }

private:
    std::vector<SFicPlugInChunk> memory;
};

}  // namespace

PlugInInstance::PlugInInstance(const PlugInLibrary& library, FourCharCode typeID, double sampleRate,
                               PlugInObserver* observer)
    : routines(library.routines()), typeInfo(library.type(typeID)), observer(observer) {
    // Render pairs each input with the output of the same index in arrays of kMaxChannels. The
    // check precedes createProcess because a constructor that throws never reaches the destructor,
    // and a process made earlier would be left over.
    if (channelCount() > kMaxChannels || typeInfo.outputCount != channelCount()) {
        throw PlugInError("offer a mono or stereo format", kHostErrorUnsupported);
    }
    require(routines.createProcess(typeID, instanceID(), sampleRate, &process), "be inserted");
}

PlugInInstance::~PlugInInstance() {
    routines.destroyProcess(process);
}

ProcessInfo PlugInInstance::info() const {
    ProcessInfo answer{};
    require(call(&PlugInRoutines::getProcessInfo, &answer), "describe an instance");
    return answer;
}

ControlInfo PlugInInstance::control(int index) const {
    ControlInfo answer{};
    require(call(&PlugInRoutines::getControlInfo, index, &answer), "describe a control");
    return answer;
}

std::optional<int> PlugInInstance::findControl(std::string_view name) const {
    for (int index = 1, count = info().controlCount; index <= count; ++index) {
        // Compares the text, not the pointer. The first control of that name wins.
        if (control(index).name == name) return index;
    }
    return std::nullopt;
}

std::int32_t PlugInInstance::value(int index) const {
    std::int32_t answer = 0;
    require(call(&PlugInRoutines::getControlValue, index, &answer), "read a control");
    return answer;
}

void PlugInInstance::setValue(int index, std::int32_t value) {
    require(call(&PlugInRoutines::setControlValue, index, value), "set a control");
}

std::int32_t PlugInInstance::toValue(int index, double real) const {
    std::int32_t answer = 0;
    require(call(&PlugInRoutines::realToValue, index, real, &answer), "convert a value");
    return answer;
}

double PlugInInstance::toReal(int index, std::int32_t value) const {
    double answer = 0;
    require(call(&PlugInRoutines::valueToReal, index, value, &answer), "convert a value");
    return answer;
}

FourCharCode PlugInInstance::stateChunkID() const {
    // The loop has no bound of its own: it ends at the first chunk that is not the library's
    // control settings, or when require rejects the answer.
    for (int index = 0;; ++index) {
        ChunkInfo answer{};
        require(call(&PlugInRoutines::getChunkInfo, index, &answer), "name its state");
        if (answer.id != kControlSettingsChunkID) return answer.id;
    }
}

std::string PlugInInstance::chunk(FourCharCode id) const {
    std::int32_t size = 0;
    // The size includes the header and must be known first, since the plug-in writes into memory
    // allotted here.
    require(call(&PlugInRoutines::getChunkSize, id, &size), "save its state");
    ChunkRecord record(id, size);
    require(call(&PlugInRoutines::getChunk, id, record.get()), "save its state");
    const char* data = record.get()->Data();
    // The size is read again from the record, as the plug-in may have changed it while writing.
    // Taking a range keeps zero bytes in the data: a total of 156 gives 100 characters.
    return {data, data + (record.get()->totalSize - kChunkHeaderSize)};
}

void PlugInInstance::setChunk(FourCharCode id, std::string_view data) {
    // The total counts the header too, so 100 bytes of data are announced as 156.
    ChunkRecord record(id, kChunkHeaderSize + static_cast<std::int32_t>(data.size()));
    std::ranges::copy(data, record.get()->Data());
    require(call(&PlugInRoutines::setChunk, id, record.get()), "read the state");
}

bool PlugInInstance::render(float* const* inputs, float* const* outputs, int frames) noexcept {
    if (typeInfo.isRealTime) {
        return call(&PlugInRoutines::renderRealTime, inputs, outputs, frames) == kHostOk;
    }
    std::array<AudioPort, kMaxChannels> inputPorts;
    std::array<AudioPort, kMaxChannels> outputPorts;
    // The inputs announce how many frames they hold. The outputs start at 0, so a length found
    // there later was set by the plug-in.
    for (int channel = 0; channel < channelCount(); ++channel) {
        inputPorts[channel] = {inputs[channel], frames};
        outputPorts[channel] = {outputs[channel], 0};
    }
    int done = 0;
    call(&PlugInRoutines::renderOffline, inputPorts.data(), outputPorts.data(), &done);
    // Success is judged by what was delivered, not by the returned code: for 512 frames both the
    // count and the first output's length must be 512.
    return done == frames && outputPorts[0].length == frames;
}

void PlugInInstance::renderSilence(int frames) {
    std::vector<float> silence(static_cast<std::size_t>(frames) * kMaxChannels);
    // Both channels share one block, the second starting at sample `frames`. The same buffers
    // serve as input and output, so the silence is overwritten.
    float* const buffers[kMaxChannels] = {silence.data(), silence.data() + frames};
    if (!render(buffers, buffers, frames)) throw PlugInError("render", kHostErrorUnsupported);
}

// The order matters: the message loop first lets the plug-in finish work that it has put off, then
// the pre-roll carries it through any glide, and only then is the latency asked for.
int PlugInInstance::settle(const std::function<void(std::chrono::milliseconds)>& runMessageLoop) {
    require(call(&PlugInRoutines::hostStateChanged), "start a pass");
    runMessageLoop(kSettlingTime);
    renderSilence(kPreRollFrames);

    // A plug-in may answer with what it worked out at the query before.
    latency();
    return latency();
}

int PlugInInstance::latency() {
    std::int32_t samples = 0;
    require(call(&PlugInRoutines::getLatency, &samples), "report its latency");
    return samples;
}

MeterReadings PlugInInstance::readMeters() {
    const int count = info().meterCount;
    MeterReadings readings;
    readings.values.resize(count);
    // A vector of bool has no array of bool to hand to the plug-in, so the flags are read into a
    // plain one, all false at first, and copied.
    const auto clips = std::make_unique<bool[]>(count);
    require(call(&PlugInRoutines::readMeters, readings.values.data(), clips.get(),
                 &readings.hasClipped),
            "read its meters");
    readings.clips.assign(clips.get(), clips.get() + count);
    return readings;
}

HostRect PlugInInstance::editorRect() const {
    HostRect rect;
    require(call(&PlugInRoutines::getViewRect, &rect), "measure its editor");
    return rect;
}

void PlugInInstance::openEditor(HWND window, HostPoint origin) {
    // The port is a member because the plug-in is given its address. It must be filled in before
    // the fitting, which does nothing without a window.
    port = {window, origin};
    fitWindowToEditor();
    require(call(&PlugInRoutines::setViewPort, &port), "open its editor");
}

void PlugInInstance::closeEditor() {
    // The plug-in lets go of the port before it is cleared. A failure is ignored, since closing
    // has to go on.
    call(&PlugInRoutines::setViewPort, nullptr);
    port = {};
}

void PlugInInstance::fitWindowToEditor() noexcept {
    HostRect rect;
    if (!port.window || call(&PlugInRoutines::getViewRect, &rect) != kHostOk) return;
    // An origin of -20 means a strip of 20 pixels, so an editor 300 high needs a window of 320. An
    // origin of 0 or more adds nothing.
    const int strip = std::max(0, -port.origin.v);
    SetWindowPos(port.window, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top + strip,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlugInInstance::controlTouched(int index) {
    if (observer) observer->controlTouched(index);
}

void PlugInInstance::controlChanged(int index, std::int32_t value) {
    if (observer) observer->controlChanged(index, value);
}

void PlugInInstance::controlReleased(int index) {
    if (observer) observer->controlReleased(index);
}

void PlugInInstance::tokenReceived(const SDSToken& token) {
    // The window is fitted first, so that the observer already finds it at its new size.
    if (token.action == kTokenSetValue && token.subject == kTokenWindowResize) fitWindowToEditor();
    if (observer) observer->tokenReceived(token);
}

void PlugInInstance::idleOffered() {
    if (observer) observer->idleOffered();
}

}  // namespace protools
