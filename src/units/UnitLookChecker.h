#pragma once
// The checks of the unit looks in content/units: each file reads without a fault, has a record for every
// state and every animation it plays, and names only looks, faces, effects and motions that exist.
class ContentChecker;

class UnitLookChecker {
public:
    static void CheckAll(ContentChecker& checker);
};
