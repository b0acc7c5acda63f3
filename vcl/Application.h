#pragma once
// The application object: title, main form (the first one created), the event loop, and
// the handler that shows any exception leaving an event handler in the error box.
#include "vcl/Forms.h"

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    void Initialize() {}
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& title);

    TCustomForm* MainForm() const { return FMainForm; }

    // The icon of every form that has none of its own, and of the program in the task bar.
    // On Windows the executable's own icon resource, where it has one, wins over it.
    TIcon* Icon() { return &FIcon; }
    void SetIcon(const TIcon& icon) { FIcon.Assign(icon); }

    // Creates a form owned by the application. `reference` is set before the form's
    // constructor runs, so that its OnCreate may already use the global; OnCreate runs
    // after construction, and an exception there goes to the error box.
    template <class F>
    void CreateForm(F*& reference)
    {
        void* memory = ::operator new(sizeof(F));
        reference = static_cast<F*>(memory);
        try {
            new (memory) F(this);
        } catch (...) {
            reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        formCreated(reference);
    }

    // Shows the main form and runs the event loop until it is closed.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    void ProcessMessages();

    // The standard error box: error icon, the title as caption, OK.
    void ShowException(const std::string& message);
    void HandleException();  // inside a catch block: shows the current exception

    // Every form, in creation order (a modal form disables the others). Forms add
    // and remove themselves.
    const std::vector<TCustomForm*>& Forms() const { return FForms; }
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);

private:
    void formCreated(TCustomForm* form);
    bool sessionEndQuery();
    std::string FTitle;
    TIcon FIcon;
    TCustomForm* FMainForm = nullptr;
    std::vector<TCustomForm*> FForms;
    std::unique_ptr<vcl::EventLoopPeer> FLoop;
    bool FTerminated = false;
};

// The one application object, made on first use of the class library.
extern TApplication* Application;
