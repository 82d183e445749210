#include "vstgui/AEffGUIEditor.h"

#include <ole2.h>

#include "vst/AudioEffectX.h"
#include "vstgui/FrameInput.h"

AEffGUIEditor::AEffGUIEditor(AudioEffect* effect)
    : AEffEditor(effect), oleInitialised(SUCCEEDED(OleInitialize(nullptr))) {
    if (effect) effect->setEditor(this);
}

AEffGUIEditor::~AEffGUIEditor() {
    setFrame(nullptr);
    // A thread that the host has set up differently refuses, and then owes nothing.
    if (oleInitialised) OleUninitialize();
}

void AEffGUIEditor::setFrame(std::unique_ptr<CFrame> newFrame) {
    if (frame) frame->close();
    frame = Ref<CFrame>::adopt(newFrame.release());
}

bool AEffGUIEditor::getRect(ERect** result) {
    *result = &rect;
    return true;
}

void AEffGUIEditor::close() {
    setFrame(nullptr);
    AEffEditor::close();
}

void AEffGUIEditor::idle() {
    if (frame && !inIdleStuff) frame->idle();
}

void AEffGUIEditor::doIdleStuff() {
    if (std::exchange(inIdleStuff, true)) return;
    idle();
    inIdleStuff = false;
}

void AEffGUIEditor::draw(ERect* area) {
    if (!frame) return;
    frame->invalidRect(area ? CRect(area->left, area->top, area->right, area->bottom)
                            : frame->getSize());
}

bool AEffGUIEditor::onKeyDown(VstKeyCode& key) {
    return frame && frame->onKeyDown(key) > 0;
}

bool AEffGUIEditor::onKeyUp(VstKeyCode& key) {
    return frame && frame->onKeyUp(key) > 0;
}

bool AEffGUIEditor::onWheel(float distance) {
    return frame && frame->onWheel(frame->getCurrentMouseLocation(), distance, heldModifiers());
}

void AEffGUIEditor::beginEdit(int tag) {
    if (auto* extended = dynamic_cast<AudioEffectX*>(effect)) extended->beginEdit(tag);
}

void AEffGUIEditor::endEdit(int tag) {
    if (auto* extended = dynamic_cast<AudioEffectX*>(effect)) extended->endEdit(tag);
}
