// THotSlot: which one of a window's pressable objects the pointer is over — a button
// among the window's controls, a title-bar button or menu-bar entry in its frame. At most
// one is lit at a time: when the pointer reaches another, the one lit before is left
// first. The objects' looks follow their own TPressTracker; the slot only says which of
// them is hot and hands that over.
#pragma once

template <class T>
class THotSlot {
public:
    T* Get() const { return FHot; }

    // `next` becomes the hot object. The one hot before is told that the pointer left it
    // (leave(*previous)) before anything else, and may clear the slot itself meanwhile.
    // False when `next` was the hot one already.
    template <class TLeave>
    bool HandOver(T* next, TLeave&& leave)
    {
        T* hot = FHot;
        if (hot && hot != next)
            leave(*hot);
        if (FHot == next)
            return false;
        FHot = next;
        return true;
    }

    // The object is not hot any more (the pointer left it, or it goes).
    void Forget(const T* object)
    {
        if (FHot == object)
            FHot = nullptr;
    }
    // Sets the hot object without telling anybody (its look was painted over, or the
    // objects were made again).
    void Reset(T* hot = nullptr) { FHot = hot; }

private:
    T* FHot = nullptr;
};
