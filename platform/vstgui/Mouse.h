#pragma once

/// The bits of the `buttons` word that comes with every mouse event. A release still carries the
/// button that went up; only a press carries kDoubleClick.
constexpr int kLButton = 2;
constexpr int kMButton = 4;
constexpr int kRButton = 8;
constexpr int kShift = 16;
constexpr int kControl = 32;
constexpr int kAlt = 64;
/// The Command key, which no Windows message reports.
constexpr int kApple = 128;
constexpr int kButton4 = 256;
constexpr int kButton5 = 512;
constexpr int kDoubleClick = 1024;

constexpr int kAnyButton = kLButton | kMButton | kRButton | kButton4 | kButton5;

enum CMouseEventResult {
    kMouseEventNotImplemented = 0,
    /// In answer to a press: the view gets every move until the release, and the release.
    kMouseEventHandled = 1,
    kMouseEventNotHandled = 2,
    kMouseDownEventHandledButDontNeedMovedOrUpEvents = 3,
};

constexpr bool wasHandled(CMouseEventResult result) {
    return result == kMouseEventHandled ||
           result == kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

enum CMouseWheelAxis { kMouseWheelAxisX, kMouseWheelAxisY };
