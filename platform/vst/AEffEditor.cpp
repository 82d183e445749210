#include "vst/AEffEditor.h"

#include "vst/AudioEffect.h"

AEffEditor::~AEffEditor() {
    if (effect && effect->getEditor() == this) effect->releaseEditor();
}

bool AEffEditor::getRect(ERect** rect) {
    *rect = nullptr;
    return false;
}

bool AEffEditor::open(void* parentWindow) {
    systemWindow = parentWindow;
    return false;
}
