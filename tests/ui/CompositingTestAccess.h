#pragma once
// The compositing answer the tests force on the windows; only tests include it.

namespace Compositing {
extern int g_override;
}  // namespace Compositing

struct CompositingTestAccess {
    // Forces the answer of Compositing::Composited (-1 restores the probe).
    static void SetComposited(int composited) {
        Compositing::g_override = composited < 0 ? -1 : (composited ? 1 : 0);
    }

    // Forces the answer while it lives; the probe answers again once it goes.
    class Forced {
    public:
        explicit Forced(bool composited) { Set(composited); }
        ~Forced() { SetComposited(-1); }
        Forced(const Forced&) = delete;
        Forced& operator=(const Forced&) = delete;
        void Set(bool composited) { SetComposited(composited ? 1 : 0); }
    };
};
