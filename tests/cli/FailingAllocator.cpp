// Preloaded into cablesel-cli by the command-line tests: operator new that
// fails from the Nth allocation on (CABLESEL_TEST_FAIL_ALLOCATION=N), as it
// does when memory runs out, or that counts the allocations of a whole run
// and reports them on standard error at exit
// (CABLESEL_TEST_COUNT_ALLOCATIONS=1).
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

long allocationsMade = 0;

long failingAllocation() {
    static const long first = [] {
        const char* text = std::getenv("CABLESEL_TEST_FAIL_ALLOCATION");
        return text != nullptr ? std::atol(text) : 0L;
    }();
    return first;
}

struct CountReport {
    ~CountReport() {
        if (std::getenv("CABLESEL_TEST_COUNT_ALLOCATIONS") != nullptr)
            std::fprintf(stderr, "allocations %ld\n", allocationsMade);
    }
} countReport;

}  // namespace

void* operator new(std::size_t size) {
    ++allocationsMade;
    if (failingAllocation() > 0 && allocationsMade >= failingAllocation()) throw std::bad_alloc();
    if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
