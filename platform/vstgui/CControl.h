#pragma once

#include <optional>

#include "vstgui/CView.h"

class CControl;
class CDrawContext;

/// The bits of the standard controls' `style` words.
constexpr int kHorizontal = 1;
constexpr int kVertical = 2;
/// The end of a slider at which its value is lowest.
constexpr int kLeft = 8;
constexpr int kRight = 16;
constexpr int kTop = 32;
constexpr int kBottom = 64;

class CControlListener {
public:
    virtual ~CControlListener() = default;

    /// The user has changed the control.
    virtual void valueChanged(CControl* control) = 0;

    /// The control is about to get a press with a modifier key held. Any answer but 0 keeps the
    /// press from it.
    virtual int controlModifierClicked(CControl* /*control*/, int /*buttons*/) { return 0; }
};

/// A view with a value, which it reports to a listener under a tag.
class CControl : public CView {
public:
    /// `listener` may be null and is not owned.
    explicit CControl(const CRect& size, CControlListener* listener = nullptr, int tag = 0,
                      CBitmap* background = nullptr);

    /// The copy has no edit open.
    CControl(const CControl& other);
    ~CControl() override;

    bool isTypeOf(std::string_view className) const override;

    /// Stores the value as it is given, and tells nobody.
    virtual void setValue(float newValue) { value = newValue; }
    virtual float getValue() const { return value; }

    /// The range, which is 0 to 1 at first.
    float getMin() const { return settings.minimum; }
    float getMax() const { return settings.maximum; }
    void setMin(float minimum) { settings.minimum = minimum; }
    void setMax(float maximum) { settings.maximum = maximum; }

    /// 0.5 at first.
    float getDefaultValue() const { return settings.defaultValue; }
    void setDefaultValue(float defaultValue) { settings.defaultValue = defaultValue; }

    /// When `buttons` hold kLButton and kControl, goes to the default value in an edit of its own
    /// and answers true.
    bool checkDefaultValue(int buttons);

    /// How far one notch of the wheel moves the value; 0.1 at first.
    float getWheelInc() const { return settings.wheelInc; }
    void setWheelInc(float increment) { settings.wheelInc = increment; }

    virtual int getTag() const { return tag; }
    virtual void setTag(int newTag) { tag = newTag; }

    virtual CControlListener* getListener() const { return settings.listener; }
    void setListener(CControlListener* listener) { settings.listener = listener; }

    /// Opens an edit under the current tag. A control has at most one: opening it again does
    /// nothing, and opening one under another tag ends the first.
    void beginEdit();

    /// Ends the open edit, if there is one, under the tag it was opened with.
    void endEdit();
    bool isEditing() const { return editTag.has_value(); }

    /// Limits `newValue` to the range and, if that is a change, sets and reports it in an edit of
    /// its own, or in the one that is open.
    void editValue(float newValue);

    /// A control is also dirty while its value is not the one it had when it was last made clean.
    bool isDirty() const override;
    void setDirty(bool isDirty = true) override;

    /// Ends the open edit first.
    void removed() override;

protected:
    /// Calls `valueChanged` on the listener that getListener answers, if any.
    void notifyListener();

    /// What editValue does, for a caller that has opened the edit.
    void changeValue(float newValue);

    /// What a turn of the wheel does to a continuous control: ten times less with Shift.
    bool stepByWheel(float distance, int buttons);

    /// The value as a share of the range, from 0 to 1 whatever was stored, and back.
    float getFraction() const;
    float valueAt(float fraction) const;

    float value = 0;
    int tag;

private:
    struct Settings {
        CControlListener* listener;
        float minimum = 0;
        float maximum = 1;
        float defaultValue = 0.5f;
        float wheelInc = 0.1f;
    };

    float limited(float candidate) const;

    Settings settings;
    float oldValue = 0;
    std::optional<int> editTag;
};
