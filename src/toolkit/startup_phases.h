// Where start-up spends its time. Each stretch of start-up, from the entry
// routine to the first window being visible, is charged to one phase: a
// scope charges what runs inside it to its phase and hands the rest back to
// the phase around it, so nested scopes never count a moment twice.
//
// The program itself records nothing (startup_phases.cpp does nothing); the
// benchmark links a recorder in its place into builds of its own, which
// write the phases out once the first window is visible.
#pragma once

namespace toolkit {

enum class StartupPhase {
    Other,           // whatever no phase below claims
    Settings,        // the program folder and every settings lookup
    GraphicsStart,   // GDI+ start-up
    TopWindow,       // the first window, made from its definition
    LayeredPicture,  // the picture decoded and handed to the layered window
    OwnedWindow,     // the window over the picture, and its controls
    ButtonPictures,  // the picture button's JPEGs decoded
    Fonts,           // the labels' fonts made
    Texts,           // the body read from its file, captions copied into labels
    FirstShow,       // the windows shown, owned ones kept above
};

// Charges the time since the last switch to the phase that was running and
// runs `phase` from now on; gives the phase that was running.
StartupPhase EnterStartupPhase(StartupPhase phase) noexcept;
// Start-up is over: the first window is visible.
void EndStartup() noexcept;

class StartupPhaseScope {
public:
    explicit StartupPhaseScope(StartupPhase phase) noexcept : outer_(EnterStartupPhase(phase)) {}
    ~StartupPhaseScope() { EnterStartupPhase(outer_); }
    StartupPhaseScope(const StartupPhaseScope&) = delete;
    StartupPhaseScope& operator=(const StartupPhaseScope&) = delete;

private:
    StartupPhase outer_;
};

}  // namespace toolkit
