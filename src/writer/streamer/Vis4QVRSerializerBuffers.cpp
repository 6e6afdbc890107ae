/*
 * Turns buffer records into JSON entries. Both version paths append the common keys through
 * AppendBuffer and return the position of the new entry. The 2.3 path then describes the content
 * in the entry itself, by attributes or geometric type, while the 3.0 path adds nothing more.
 */
#include "format/keys/Vis4QVRStreamer.h"
#include "writer/streamer/Vis4QVRSerializerVersions.h"

using namespace VEK4QVRStructs;

namespace {

// Appends an entry with the keys that every version has.
VisJSONValue& AppendBuffer(Vis4QVRStreamer& streamer, const Buffer& buffer) {
    VisJSONValue& entry =
        streamer.GetBuffersMutable().Append(VisJSONValue::WithCapacity(VisJSONValue::eObject, 4));
    streamer.SetBufferBinary(entry, buffer.m_Binary);
    streamer.SetBufferByteOffset(entry, static_cast<std::int64_t>(buffer.m_Offset));
    streamer.SetBufferByteLength(entry, buffer.m_Size);
    if (buffer.m_Kind == eIndexData) {
        const auto format = static_cast<IndexFormat>(buffer.m_Format);
        // A format code without a name is written with the name of eIndex16.
        streamer.SetBufferFormat(entry, ToText(kIndexFormats, format, ToText(kIndexFormats, eIndex16)));
    }
    return entry;
}

int LastBuffer(Vis4QVRStreamer& streamer) {
    return static_cast<int>(streamer.GetBuffersMutable().Size()) - 1;
}

}  // namespace

void Vis4QVRSerializer::WriteGeometricType(VisJSONValue& owner, std::int32_t code) {
    const char* name = ToText(kGeometricTypes, static_cast<GeometricType>(code));
    if (!name) ReportFailure();
    // A code without a name is reported, and a null value goes to the streamer in place of the
    // text.
    m_spStreamer->SetBufferGeometricType(owner, name ? VisJSONValue(name) : VisJSONValue());
}

int Vis4QVRSerializer_2_3::WriteBuffer(const Buffer& buffer) {
    VisJSONValue& entry = AppendBuffer(*m_spStreamer, buffer);
    if (buffer.m_Kind == eVertexData) {
        m_spStreamer->SetBufferAttributes(entry, buffer.m_Format);
    } else if (buffer.m_Kind == ePrimitiveData) {
        WriteGeometricType(entry, buffer.m_Format);
    } else if (buffer.m_Kind != eIndexData) {
        // The entry is already in the array and stays there, so the index returned below is still
        // its own.
        ReportFailure();
    }
    return LastBuffer(*m_spStreamer);
}

int Vis4QVRSerializer_3_0::WriteBuffer(const Buffer& buffer) {
    AppendBuffer(*m_spStreamer, buffer);
    return LastBuffer(*m_spStreamer);
}
