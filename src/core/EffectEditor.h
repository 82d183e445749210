#pragma once

namespace fenwix {

class Plug;
struct JsonNode;

/// What the effect asks of its editor beyond the calls that every VST editor answers.
/// Control thread; every call is valid while the window is closed.
class EffectEditor {
public:
    virtual ~EffectEditor() = default;

    /// Adds the editor's "settings" object to a state document.
    virtual void writeEditorState(JsonNode* root, bool isPreset) = 0;

    /// Takes back what writeEditorState wrote. `root` is null for a state that could not be read.
    virtual void readEditorState(JsonNode* root, bool isPreset) = 0;

    /// The settings store may hold new values.
    virtual void preferencesChanged() = 0;

    /// The effect has loaded `program`.
    virtual void programChanged(int program) = 0;
};

/// Makes the editor of `effect`, or answers null. The editor registers itself with the effect,
/// which owns it from then on.
using EditorFactory = EffectEditor* (*)(Plug& effect);

}  // namespace fenwix
