#pragma once

#include <array>
#include <atomic>

namespace fenwix {

/// Passes whole values from one writing thread to one reading thread. Neither side ever waits or
/// allocates, and the reader sees no half-written value: of three slots each side owns one, and
/// they trade through the third. Only the newest value counts; unread ones are dropped.
template <typename Value>
class Handover {
public:
    explicit Handover(const Value& initial = {}) : slots{initial, initial, initial} {}

    /// Writer. The slot to fill before publish(); it holds some older value.
    Value& draft() { return slots[writing]; }

    /// Writer. Offers the draft to the reader.
    void publish() {
        lastPublished = writing;
        writing = spare.exchange(writing | kFresh, std::memory_order_acq_rel) & kSlot;
    }

    /// Writer. The value published last, or the initial one. Whether or not the reader has taken
    /// it up, it stays as it is until after the next publish().
    const Value& published() const { return slots[lastPublished]; }

    /// Writer. Offers a copy of `value` to the reader.
    void publish(const Value& value) {
        draft() = value;
        publish();
    }

    /// Reader. Makes the newest published value current; false when there is nothing new.
    bool fetch() {
        if (!(spare.load(std::memory_order_relaxed) & kFresh)) return false;
        reading = spare.exchange(reading, std::memory_order_acq_rel) & kSlot;
        return true;
    }

    /// Reader. Stays as it is until the next fetch().
    const Value& current() const { return slots[reading]; }

private:
    static constexpr unsigned kSlot = 3;
    static constexpr unsigned kFresh = 4;

    std::array<Value, 3> slots;
    unsigned writing = 0;
    unsigned reading = 1;
    std::atomic<unsigned> spare = 2;
    unsigned lastPublished = 2;  ///< The writer's own note.
};

}  // namespace fenwix
