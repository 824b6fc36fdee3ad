/*
 * Checks the stack and the queue against the same contract by running one set of parameterized
 * tests on both, then tests what is particular to the queue's ring of cells. Each case builds its
 * structure through a factory and uses it through a TStack pointer, so calls have to reach the
 * queue's own behaviour. Many checks read public fields such as Top, Head and Mem directly, which
 * fixes the cell layout as well as the results.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dstruct/Queue.h"
#include "dstruct/Stack.h"

using namespace DSTRUCT;

namespace {

struct Kind {
    const char* name;
    // The result is owned and destroyed as a TStack even when the object is a TQueue, so the base
    // class needs a virtual destructor.
    std::unique_ptr<TStack> (*make)(int size);
    std::vector<int> takenAfterPutting123; // what three Gets return after Puts of 1, 2, 3
};

const Kind Kinds[] = {
    {"Stack", [](int n) -> std::unique_ptr<TStack> { return std::make_unique<TStack>(n); }, {3, 2, 1}},
    {"Queue", [](int n) -> std::unique_ptr<TStack> { return std::make_unique<TQueue>(n); }, {1, 2, 3}},
};

// Test names read the case's name, not its bytes.
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

class EveryLinearStructure : public testing::TestWithParam<Kind> {
protected:
    std::unique_ptr<TStack> Make(int size) const { return GetParam().make(size); }
};

std::string KindName(const testing::TestParamInfo<Kind>& info) { return info.param.name; }

} // namespace

TEST_P(EveryLinearStructure, StartsEmptyAndAGetFromItFailsWithoutChangingIt)
{
    auto s = Make(25);
    EXPECT_EQ(s->IsEmpty(), 1);
    EXPECT_EQ(s->IsFull(), 0);
    EXPECT_EQ(s->Check(), 0);
    EXPECT_EQ(s->Top, -1);
    // Here -1 is the failure value, and the code on the next line confirms it.
    EXPECT_EQ(s->Get(), -1);
    EXPECT_EQ(s->RetCode, DS_ERR_EMPTY);
    EXPECT_EQ(s->DataCount, 0);
    EXPECT_EQ(s->Top, -1);
    EXPECT_EQ(s->MemSize, 25);
}

TEST_P(EveryLinearStructure, GivesBackWhatWasPutInItsOwnOrder)
{
    auto s = Make(25);
    for (int v : {1, 2, 3})
        s->Put(v);
    std::vector<int> taken;
    for (int n = 0; n < 3; ++n)
        taken.push_back(s->Get());
    EXPECT_EQ(taken, GetParam().takenAfterPutting123);
    EXPECT_EQ(s->RetCode, 0);
    EXPECT_EQ(s->IsEmpty(), 1);
}

TEST_P(EveryLinearStructure, RefusesThePutAfterItsCapacityAndKeepsEveryCell)
{
    auto s = Make(25);
    // Nothing is taken in between, so value v lands in cell v for the queue as well as for the
    // stack, and one cell check serves both.
    for (int v = 0; v < 25; ++v)
        s->Put(v);
    ASSERT_EQ(s->RetCode, 0);
    EXPECT_EQ(s->IsFull(), 1);
    s->Put(99);
    EXPECT_EQ(s->RetCode, DS_ERR_FULL);
    EXPECT_EQ(s->DataCount, 25);
    EXPECT_EQ(s->Top, 24);
    for (int c = 0; c < 25; ++c)
        EXPECT_EQ(s->Mem[c], c) << "cell " << c;
}

TEST_P(EveryLinearStructure, TellsATakenMinusOneFromAFailureOnlyByRetCode)
{
    auto s = Make(25);
    s->Put(-1);
    EXPECT_EQ(s->Get(), -1);
    EXPECT_EQ(s->RetCode, 0);
}

TEST_P(EveryLinearStructure, KeepsTheOldCodeThroughLaterSuccesses)
{
    auto s = Make(25);
    s->Get();
    s->Put(7);
    // The Put and this Get both succeed, yet the code from the first Get remains: a caller must
    // clear RetCode to learn about a later operation.
    EXPECT_EQ(s->Get(), 7);
    EXPECT_EQ(s->RetCode, DS_ERR_EMPTY);
}

TEST_P(EveryLinearStructure, WithoutABufferReportsNoMemoryBeforeFullOrEmpty)
{
    auto s = Make(0);
    EXPECT_EQ(s->Mem, nullptr);
    // With no buffer there is nothing to release, and the structure counts it as borrowed.
    EXPECT_TRUE(s->MemBorrowed);
    EXPECT_EQ(s->IsFull(), 1);
    EXPECT_EQ(s->IsEmpty(), 1);
    EXPECT_EQ(s->Check(), 1);
    s->Put(5);
    EXPECT_EQ(s->RetCode, DS_ERR_NOMEM);
    // Cleared by hand, because the code left by the Put would otherwise satisfy the check after
    // the Get.
    s->RetCode = 0;
    EXPECT_EQ(s->Get(), -1);
    EXPECT_EQ(s->RetCode, DS_ERR_NOMEM);
    EXPECT_EQ(s->DataCount, 0);
}

TEST_P(EveryLinearStructure, WithAnAttachedBufferOfNoCellsIsFullAndEmptyAtOnce)
{
    auto s = Make(0);
    int cell = 42;
    // The pointer is valid but the capacity is 0, so Check finds a buffer, and Put and Get report
    // full and empty instead of no memory.
    s->SetMem(&cell, 0);
    EXPECT_EQ(s->Check(), 0);
    s->Put(5);
    EXPECT_EQ(s->RetCode, DS_ERR_FULL);
    s->RetCode = 0;
    EXPECT_EQ(s->Get(), -1);
    EXPECT_EQ(s->RetCode, DS_ERR_EMPTY);
    EXPECT_EQ(cell, 42);
}

TEST_P(EveryLinearStructure, ChecksAnOverfullCountAsTwoWithOrWithoutABuffer)
{
    for (int size : {0, 3}) {
        auto s = Make(size);
        // Set directly, since Put would refuse to go this far. For size 0 there is also no buffer,
        // which alone would give 1, so the overfull count takes precedence.
        s->DataCount = size + 1;
        EXPECT_EQ(s->Check(), 2) << "size " << size;
    }
}

// Run in the sanitizer build: a buffer that is not released, or an attached one that is,
// fails the run.
TEST_P(EveryLinearStructure, ReleasesItsOwnBufferAtSetMemAndNeverAnAttachedOne)
{
    int outside[4] = {9, 8, 7, 6};
    {
        auto s = Make(25);
        EXPECT_FALSE(s->MemBorrowed);
        s->Put(1);
        // Attaching a buffer keeps the count and Top: one element before, so DataCount stays 1 and
        // Top stays 0.
        s->SetMem(outside, 4);
        EXPECT_TRUE(s->MemBorrowed);
        EXPECT_EQ(s->Mem, outside);
        EXPECT_EQ(s->MemSize, 4);
        EXPECT_EQ(s->DataCount, 1);
        EXPECT_EQ(s->Top, 0);
    }
    EXPECT_EQ(outside[3], 6);
}

INSTANTIATE_TEST_SUITE_P(, EveryLinearStructure, testing::ValuesIn(Kinds), KindName);

TEST(Queue, WrapsItsTailToCellZeroAndTakesInArrivalOrder)
{
    TQueue q(25);
    for (int v = 0; v < 25; ++v)
        q.Put(v);
    EXPECT_EQ(q.Get(), 0);
    EXPECT_EQ(q.Head, 1);
    q.Put(25);
    EXPECT_EQ(q.RetCode, 0);
    EXPECT_EQ(q.Top, 0);
    EXPECT_EQ(q.Mem[0], 25);
    // The oldest value is 1 in cell 1. At v = 25 the expected head is 25 % 25 = 0, the cell that
    // was reused, and that last Get moves it on to 1.
    for (int v = 1; v <= 25; ++v) {
        EXPECT_EQ(q.Head, v % 25);
        EXPECT_EQ(q.Get(), v);
    }
    EXPECT_EQ(q.Head, 1);
    EXPECT_EQ(q.RetCode, 0);
    EXPECT_EQ(q.IsEmpty(), 1);
}

TEST(Queue, AfterOnePutAndOneGetPutsTheNextElementInCellOne)
{
    TQueue q(25);
    q.Put(4);
    EXPECT_EQ(q.Get(), 4);
    EXPECT_EQ(q.IsEmpty(), 1);
    EXPECT_EQ(q.Head, 1);
    EXPECT_EQ(q.Top, 0);
    // Becoming empty does not rewind the indices: Top goes on from 0 to 1, the cell Head already
    // points at.
    q.Put(5);
    EXPECT_EQ(q.Top, 1);
    EXPECT_EQ(q.Mem[1], 5);
}

TEST(Queue, CopiesRawBufferCellsFromCellZeroWhateverItsHead)
{
    TQueue q(4);
    for (int v : {10, 11, 12, 13})
        q.Put(v);
    q.Get();
    q.Get();
    q.Put(14);
    int dest[4] = {};
    // The cells hold 14, 11, 12, 13 and the queue holds 12, 13, 14. Copying three cells from cell
    // 0 therefore includes 11, already taken, and leaves out 13.
    EXPECT_EQ(q.CopyTo(dest), 3);
    EXPECT_EQ(dest[0], 14);
    EXPECT_EQ(dest[1], 11);
    EXPECT_EQ(dest[2], 12);
}
