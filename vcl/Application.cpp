#include "vcl/Application.h"
#include "vcl/Guarded.h"

#include "vcl/Peer.h"
#include "vcl/Testing.h"

#include <algorithm>
#include <exception>

// Made before main and never destroyed: the windows live until the process ends, and the
// system reclaims them then (tearing them down after the toolkit's own statics are gone
// would crash on the way out).
TApplication* Application = new TApplication(nullptr);

TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner)
{
    vcl::setGuardHandler([] { Application->HandleException(); });
    FIcon.OnChange = [this] {
        vcl::backend().setApplicationIcon(FIcon);
        // Forms without an icon of their own show the new one.
        for (TCustomForm* form : FForms)
            if (auto* peer = form->formPeer())
                peer->setIcon(*form->Icon());
    };
}

TApplication::~TApplication() = default;

void TApplication::SetTitle(const std::string& title)
{
    FTitle = title;
    vcl::backend().setApplicationTitle(title);
}

void TApplication::AddForm(TCustomForm* form)
{
    FForms.push_back(form);
}

void TApplication::formCreated(TCustomForm* form)
{
    form->AfterConstruction();
    if (!FMainForm) {
        FMainForm = form;
        vclGuarded([form] { form->HandleNeeded(); });
    }
}

void TApplication::RemoveForm(TCustomForm* form)
{
    FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
    if (FMainForm == form)
        FMainForm = nullptr;
}

bool TApplication::sessionEndQuery()
{
    if (Busy()) {
        WhenNotBusy(Life(), [this] {
            if (FMainForm)
                FMainForm->CloseQuery();
        });
        return true;
    }
    return !FMainForm || FMainForm->CloseQuery();
}

bool TApplication::sessionEnded(bool now)
{
    if (now) {
        // The process ends once this returns, so nothing waits for busy work, which is
        // between two steps (the system reaches a busy program only in KeepAlive): the
        // close query runs at once, even where the session's query has run it already.
        FSessionEnding = true;
        if (FMainForm)
            FMainForm->CloseQuery();
        return Busy();
    }
    if (FSessionEnding)
        return false;
    FSessionEnding = true;
    for (TCustomForm* form : FForms)
        if (form->Modal())
            form->SetModalResult(mrCancel);
    WhenNotBusy(Life(), [this] {
        if (FMainForm)
            FMainForm->CloseQuery();
        Terminate();
    });
    return false;
}

void TApplication::Run()
{
    vcl::backend().setSessionEndQuery([this] { return sessionEndQuery(); });
    if (!FMainForm)
        return;
    vclGuarded([this] { FMainForm->Show(); });
    if (FTerminated)
        return;
    // Only while the loop runs: before, there is nothing to save; after, the program ends.
    vcl::backend().setSessionEnd([this](bool now) { return sessionEnded(now); });
    FLoop = vcl::backend().createEventLoop();
    FLoop->run();
    FLoop.reset();
    vcl::backend().setSessionEnd({});
}

void TApplication::Terminate()
{
    FTerminated = true;
    if (FLoop)
        FLoop->quit();
}

void TApplication::ProcessMessages()
{
    vcl::backend().processMessages();
}

void TApplication::ShowException(const std::string& message)
{
    if (vcl::testing::detail::askBoxHook({true, FTitle, message}))
        return;
    vcl::backend().errorBox(FTitle, message);
}

void TApplication::HandleException()
{
    std::exception_ptr current = std::current_exception();
    if (!current)
        return;
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("Unknown error");
    }
}
