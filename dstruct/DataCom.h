#pragma once

namespace DSTRUCT {

constexpr int DS_ERR_EMPTY = -101;
constexpr int DS_ERR_FULL = -102;
constexpr int DS_ERR_NOMEM = -103;

// Root of every structure: the code of the last failed operation, 0 when none.
// No operation throws; callers read RetCode after each Put or Get and reset it to 0.
class TDataCom {
public:
    TDataCom() : RetCode(0) {}
    virtual ~TDataCom() = default;

    int RetCode;
};

} // namespace DSTRUCT
