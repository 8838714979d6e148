/*
 * Holds string constants only: one struct gives the service types to browse for, each with its
 * trailing dot, and the other the protocol names. The two don't pair up one to one: SCP has no
 * service type here, and `_rfb._tcp.` goes with VNC.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

#include <string>
#include <vector>

// The DNS-SD service types the framework browses.
struct ORVEXSDKKIT_EXPORT VXBonjourServiceTypes {
    static inline const std::string ftp = "_ftp._tcp.";
    static inline const std::string sftp = "_sftp-ssh._tcp.";
    static inline const std::string ssh = "_ssh._tcp.";
    static inline const std::string telnet = "_telnet._tcp.";
    static inline const std::string http = "_http._tcp.";
    static inline const std::string rfb = "_rfb._tcp.";
    // Must stay below the strings it copies: these statics are initialised in the order of their
    // definition.
    static inline const std::vector<std::string> all = {ftp, sftp, ssh, telnet, http, rfb};
};

// The protocol names carried in tagged computer entries.
struct ORVEXSDKKIT_EXPORT VXBonjourServiceTypeProtocols {
    static inline const std::string ftp = "FTP";
    static inline const std::string sftp = "SFTP";
    static inline const std::string scp = "SCP";
    static inline const std::string ssh = "SSH";
    static inline const std::string telnet = "Telnet";
    static inline const std::string http = "HTTP";
    static inline const std::string vnc = "VNC";
};
