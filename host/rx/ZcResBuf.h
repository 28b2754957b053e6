// ZcResBuf.h: result buffers — the host's linked lists of typed values (extended data, filters, command
// arguments, data lists) — with the result and type codes that input functions answer.
#pragma once

#include <cstdint>

// Input results.
constexpr int RTNORM = 5100;   // the user gave a value
constexpr int RTNONE = 5000;   // Enter on an empty input
constexpr int RTERROR = -5001;
constexpr int RTCAN = -5002;   // cancelled (Escape)
constexpr int RTREJ = -5003;
constexpr int RTFAIL = -5004;
constexpr int RTKWORD = -5005; // a keyword was typed

// Value types of result buffers (restype values outside DXF group codes).
constexpr short RTREAL = 5001;
constexpr short RTPOINT = 5002;   // 2D point
constexpr short RTSHORT = 5003;
constexpr short RTANG = 5004;
constexpr short RTSTR = 5005;
constexpr short RTENAME = 5006;
constexpr short RTPICKS = 5007;   // selection set name
constexpr short RTORINT = 5008;
constexpr short RT3DPOINT = 5009;
constexpr short RTLONG = 5010;
constexpr short RTVOID = 5014;
constexpr short RTLB = 5016;      // list begin
constexpr short RTLE = 5017;      // list end
constexpr short RTDOTE = 5018;
constexpr short RTNIL = 5019;
constexpr short RTDXF0 = 5020;
constexpr short RTT = 5021;
constexpr short RTINT64 = 5031;

// An entity or selection-set name: a handle to a host object that lives as long as its database.
typedef int64_t ads_name[2];
typedef double ads_point[3];
typedef double ads_real;

union ads_u_val {
  ads_real rreal;
  ads_point rpoint;
  short rint;
  wchar_t* rstring;  // owned by the buffer; allocated with new[] (see zcutNewString)
  ads_name rlname;
  int32_t rlong;
  int64_t rint64;
  struct {
    int32_t clen;
    char* buf;  // binary chunk (code 1004, 310); owned, new[]
  } rbinary;
};

struct resbuf {
  resbuf* rbnext;
  short restype;
  ads_u_val resval;
};

// Storage class of a code: what member of resval it uses. DXF group codes and RT codes both map.
enum class ZcRbStorage { kNone, kReal, kPoint, kShort, kLong, kInt64, kString, kName, kBinary };
ZcRbStorage zcutRbStorage(short restype);

// A new buffer of the given type, zero-filled, next null. Release chains with zcutRelRb.
resbuf* zcutNewRb(int restype);
// Releases the whole chain from `rb` on, with the strings and binary chunks it owns.
int zcutRelRb(resbuf* rb);
// A copy of `text` allocated the way buffers own their strings.
wchar_t* zcutNewString(const wchar_t* text);
// Sets the string of a string buffer, releasing the old one.
void zcutRbSetString(resbuf* rb, const wchar_t* text);
// A deep copy of a whole chain.
resbuf* zcutDupRbChain(const resbuf* rb);
// Builds a chain from (type, value) pairs ended by 0, e.g. zcutBuildList(RTSTR, L"_ZOOM", RTSTR, L"_E", 0).
// Values: RTREAL/RTANG double, RTPOINT/RT3DPOINT const double*, RTSHORT int, RTLONG int32, RTSTR const
// wchar_t*, RTENAME const int64_t*; DXF group codes take the value of their storage class.
resbuf* zcutBuildList(int restype, ...);
