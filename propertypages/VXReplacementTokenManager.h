#pragma once

// The host's manager of replacement tokens, reached through the text service.
class VXReplacementTokenManager {
public:
    virtual ~VXReplacementTokenManager() = default;
};
