#pragma once

// The host's plug-in service; it has no members yet.
class VXSDKPluginService {
public:
    virtual ~VXSDKPluginService() = default;
};
