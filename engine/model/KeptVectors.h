// The list buffers of the model's small objects, kept per thread for reuse:
// every sentence makes and drops nodes, readings and forms by the thousand,
// each with a short list (a node's roles and readings, a reading's forms, a
// form's attributes). A dropped object's list is emptied and its buffer kept
// for the next object of the kind, which fills it without allocating.
#pragma once
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace model_detail {

template <class T, size_t MaxCapacity = 8>
class CKeptVectors {
public:
    // Buffers kept per thread, and the longest kept (longer ones are freed,
    // so that a small object never holds much more room than it uses).
    static constexpr unsigned kKept = 512;
    static constexpr size_t kMaxCapacity = MaxCapacity;

    // Gives an empty list without a buffer a kept buffer, when there is one.
    static void Take(std::vector<T>& list)
    {
        Store& store = t_store;
        if (store.count == 0)
            return;
        std::vector<T>* kept = store.Slot(--store.count);
        list.swap(*kept);
        kept->~vector();
    }

    // Empties the list and keeps its buffer, unless it has none, is long,
    // or the thread keeps no more (then the list frees it as usual).
    static void Give(std::vector<T>& list)
    {
        const size_t capacity = list.capacity();
        if (capacity == 0 || capacity > kMaxCapacity)
            return;
        Store& store = t_store;
        if (store.count >= store.room && !Open(store))
            return;
        list.clear();
        new (store.Slot(store.count++)) std::vector<T>(std::move(list));
    }

private:
    struct Store {
        alignas(std::vector<T>) unsigned char slots[kKept][sizeof(std::vector<T>)];
        unsigned count;  // slots [0, count) hold kept lists
        unsigned room;   // 0 until the thread's first kept buffer, and once it ends
        bool opened;
        bool ended;
        std::vector<T>* Slot(unsigned i) { return std::launder(reinterpret_cast<std::vector<T>*>(slots[i])); }
    };

    // Frees the kept buffers when the thread ends; later lists free their own.
    struct Drainer {
        ~Drainer()
        {
            Store& store = t_store;
            store.ended = true;
            store.room = 0;
            while (store.count > 0)
                store.Slot(--store.count)->~vector();
        }
    };

    // The thread's first kept buffer opens the store and registers its
    // drainer; false when the store is full or the thread is ending.
    [[gnu::noinline]] static bool Open(Store& store)
    {
        if (store.opened || store.ended)
            return false;
        static thread_local Drainer drainer;
        (void)&drainer;
        store.opened = true;
        store.room = kKept;
        return true;
    }

    [[gnu::visibility("hidden")]] static constinit inline thread_local Store t_store
        [[gnu::tls_model("initial-exec")]] {};
};

}  // namespace model_detail
