#pragma once

#include <string>

#include "core/Json.h"
#include "core/PlugBase.h"

namespace fenwix {

/// An effect that saves its state as JSON: the whole bank, or with `isPreset` the current program
/// alone. Control thread.
class PlugBaseJSON : public PlugBase {
public:
    explicit PlugBaseJSON(audioMasterCallback audioMaster);

    void resume() override;

    /// The bytes stay valid until the next getChunk or resume.
    int getChunk(void** data, bool isPreset) override;

    /// Answers `size`, or 0 for a chunk that cannot be read, which changes nothing.
    int setChunk(const void* data, int size, bool isPreset) override;

    virtual JsonPtr buildStateJson(bool isPreset);

    /// Answers the document that it applied; null unless `text` is a JSON object and, for a bank,
    /// one that holds an array of "presets" or of "ab" slots, or "settings". A bank without slots
    /// starts them all on the program that its settings make current.
    virtual JsonPtr applyStateJson(const char* text, bool isPreset);

    /// A zlib level; 0 or less saves plain text.
    virtual void setCompressionLevel(int level) { compressionLevel = level; }

protected:
    /// These write or read the member "parameters" of `node`. Reading changes only the stored
    /// program or slot, not the parameters themselves.
    virtual void writeProgramParameters(JsonNode* node, int program);
    virtual void writeABSlotParameters(JsonNode* node, int slot);
    virtual void readProgramParameters(JsonNode* node, int program);
    virtual void readABSlotParameters(JsonNode* node, int slot);

    /// Lets a subclass see a document before it is applied.
    virtual void stateJsonParsed(JsonNode* /*root*/) {}

    /// The normalised value to store for a number read. One that is not finite is ignored.
    virtual float jsonToStoredValue(int index, double value);

private:
    void writeProgram(JsonNode* node, int program);
    void readProgram(JsonNode* node, int program);
    void readBank(JsonNode* root);
    void readValues(const JsonNode* node, ParameterValues& values);

    std::string chunkText;
    int compressionLevel = 9;
};

}  // namespace fenwix
