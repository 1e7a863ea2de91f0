#pragma once
// A progress asset that can be put back into its reset state.
class IDataSO {
public:
    virtual ~IDataSO() = default;
    virtual void ResetData() = 0;
};
