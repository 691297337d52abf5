#include "engine/scene/Routine.h"

#include <new>

namespace engine {
namespace {
// Frames up to this size share one size of block, so any routine that has ended leaves a block
// for any that starts later (the scene's load ends several); larger frames go straight to the heap.
constexpr std::size_t kBlockSize = 1024;

// Freed blocks, linked through their own first bytes.
struct FreeBlocks {
    struct Node {
        Node* next;
    };
    Node* head = nullptr;
    FreeBlocks() = default;
    FreeBlocks(const FreeBlocks&) = delete;
    FreeBlocks& operator=(const FreeBlocks&) = delete;
    ~FreeBlocks() {
        while (Node* node = head) {
            head = node->next;
            ::operator delete(node);
        }
    }
};
thread_local FreeBlocks freeBlocks;
}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    if (size > kBlockSize) return ::operator new(size);
    if (FreeBlocks::Node* node = freeBlocks.head) {
        freeBlocks.head = node->next;
        return node;
    }
    return ::operator new(kBlockSize);
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    if (size > kBlockSize) {
        ::operator delete(frame);
        return;
    }
    freeBlocks.head = new (frame) FreeBlocks::Node{freeBlocks.head};
}

}  // namespace engine
