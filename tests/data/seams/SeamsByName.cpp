// A unit that defines seams named for tests, as a shipped binary must not hold, beside names of
// the program's own that merely hold the word.
namespace Fixture {

int& TestClock() {
    static int clock = 0;
    return clock;
}

int KeptOnThisThread() {
    return 0;
}

int ConnectivityTest() {
    return 1;
}

int btnTestClick() {
    return 2;
}

}  // namespace Fixture
