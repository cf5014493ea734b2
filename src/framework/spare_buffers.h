#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define FURLONGA_SPARE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FURLONGA_SPARE_ASAN 1
#endif
#endif
#if FURLONGA_SPARE_ASAN
#include <sanitizer/asan_interface.h>
#endif

// Large buffers given up and kept for the next request of exactly their size. Memory of that size
// comes straight from the system and goes back to it, so a buffer made afresh is faulted in page
// by page; one kept is not. A kept buffer is unreachable until handed out again: under
// AddressSanitizer it stays poisoned, so code still using a buffer it gave up is reported as if
// the buffer had been freed. Constant-initialised and never destroyed, so that buffers given up
// while the program ends find it still there.
class SpareBuffers {
public:
    using Release = void (*)(void* data);
    static constexpr size_t kMostPlaces = 32;

    constexpr SpareBuffers(size_t minimumBytes, size_t places, size_t budgetBytes, Release release)
        : minimum_(minimumBytes), places_(places < kMostPlaces ? places : kMostPlaces),
          budget_(budgetBytes), release_(release) {}

    // A kept buffer of exactly `bytes`, the one given up last first, as it was left; null when
    // none is kept.
    void* Take(size_t bytes) {
        for (size_t k = count_; k-- > 0;) {
            if (spares_[k].bytes != bytes) continue;
            void* data = spares_[k].data;
            Remove(k);
            return data;
        }
        return nullptr;
    }

    // Keeps a buffer given up, dropping those kept longest while the places or the budget would be
    // exceeded; false when it is too small or too large to keep, and the caller releases it.
    bool Keep(void* data, size_t bytes) {
        if (!data || bytes < minimum_ || bytes > budget_) return false;
        while (count_ == places_ || bytes_ + bytes > budget_) Drop(0);
        Mark(data, bytes, true);
        spares_[count_++] = Spare{data, bytes};
        bytes_ += bytes;
        return true;
    }

    void DropAll() {
        while (count_) Drop(0);
    }

    size_t MinimumBytes() const { return minimum_; }

private:
    struct Spare {
        void* data = nullptr;
        size_t bytes = 0;
    };

    static void Mark(void* data, size_t bytes, bool spare) {
#if FURLONGA_SPARE_ASAN
        if (spare)
            __asan_poison_memory_region(data, bytes);
        else
            __asan_unpoison_memory_region(data, bytes);
#else
        (void)data;
        (void)bytes;
        (void)spare;
#endif
    }

    void Remove(size_t k) {
        Mark(spares_[k].data, spares_[k].bytes, false);
        bytes_ -= spares_[k].bytes;
        for (size_t m = k + 1; m < count_; ++m) spares_[m - 1] = spares_[m];
        --count_;
    }

    void Drop(size_t k) {
        void* data = spares_[k].data;
        Remove(k);
        release_(data);
    }

    size_t minimum_;
    size_t places_;
    size_t budget_;
    Release release_;
    Spare spares_[kMostPlaces] = {};
    size_t count_ = 0;
    size_t bytes_ = 0;
};
