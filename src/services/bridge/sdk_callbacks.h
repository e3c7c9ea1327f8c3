#pragma once

#include "platform/base/callback.h"
#include "services/bridge/sdk_parcel.h"

/// The callbacks that wait for a plug-in's reply. A request carries the id of its callback and the
/// reply echoes it; each runs at most once, in a frame after the reply arrived.
namespace SdkCallbacks {

using ParcelCallback = Callback<void(const SdkParcel&)>;

void init();
/// Ids count from 1 and are never used again.
int registerCallback(ParcelCallback callback);
void unregisterCallback(int id);

/// The plug-ins' entry point.
void onParcelCallback(const std::string& text);
/// Answers a callback at once, without a plug-in.
void processCallback(int id, const JSONObject& result);

} // namespace SdkCallbacks
