#include "vst/AudioEffect.h"

#include <utility>

#include "vst/AEffEditor.h"

AudioEffect::AudioEffect(audioMasterCallback audioMaster, int numPrograms, int numParams)
    : audioMaster(audioMaster) {
    record.object = this;
    record.numPrograms = numPrograms;
    record.numParams = numParams;
}

AudioEffect::~AudioEffect() {
    setEditor(nullptr);
}

std::intptr_t AudioEffect::dispatcher(int opcode, int index, std::intptr_t, void* pointer, float) {
    if (opcode == kEffectGetParameterName) getParameterName(index, static_cast<char*>(pointer));
    return 0;
}

void AudioEffect::setParameterAutomated(int index, float value) {
    setParameter(index, value);
    callHost(kHostAutomate, index, 0, nullptr, value);
}

void AudioEffect::setEditor(AEffEditor* newEditor) {
    if (newEditor == editor) return;

    // A closing editor may still call the effect, which must not call back into what is left of it.
    delete releaseEditor();
    editor = newEditor;
    if (editor) record.flags |= kEffectHasEditor;
}

AEffEditor* AudioEffect::releaseEditor() {
    record.flags &= ~kEffectHasEditor;
    return std::exchange(editor, nullptr);
}

std::intptr_t AudioEffect::callHost(int opcode, int index, std::intptr_t value, void* pointer,
                                    float opt) {
    return audioMaster ? audioMaster(&record, opcode, index, value, pointer, opt) : 0;
}
