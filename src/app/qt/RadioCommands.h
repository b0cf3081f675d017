// The main window's way to the radio link's dialogs.
#pragma once

#include "link/TransferDirection.h"

#include <functional>

class QWidget;

namespace vmr {

struct AppContext;

// Runs the transfer dialog for direction over parent; true when the transfer ended
// successfully.
bool RunTransferDialog(TransferDirection direction, AppContext& ctx, QWidget* parent);

// Runs the port dialog; true when it ended with OK (ComPort holds the choice).
bool RunPortDialog(AppContext& ctx, QWidget* parent);

// Runs "Write to several radios…" over the ports the system lists.
void RunFleetDialog(AppContext& ctx, QWidget* parent);

// What the windows that run the radio commands call; tests put their own in.
using TransferRunner = std::function<bool(TransferDirection, AppContext&, QWidget*)>;
using PortRunner = std::function<bool(AppContext&, QWidget*)>;
// Runs "Write to several radios…" over the document as it stands.
using FleetRunner = std::function<void(AppContext&, QWidget*)>;

} // namespace vmr
