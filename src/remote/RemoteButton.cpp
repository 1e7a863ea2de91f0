#include "remote/RemoteButton.h"

#include "remote/RemoteController.h"

void RemoteButton::Init(RemoteController* remoteController) {
    _remoteController = remoteController;
    OnPressAction.Add([this](Enemy* enemy) { PressButtonAction(enemy); });
}

void RemoteButton::OnTapped() {
    // A button the remote has not set up yet belongs to no remote: the tap has nowhere to go.
    if (!_remoteController) return;
    _remoteController->PressButton(this, OnPressAction);
}
