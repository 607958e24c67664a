// A unit that defines a test access seam, as a shipped binary must not hold.
struct SeamFixtureTestAccess {
    static int Reset();
};

int SeamFixtureTestAccess::Reset() {
    return 1;
}
