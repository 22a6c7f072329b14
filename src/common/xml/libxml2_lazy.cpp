// The libxml2 functions the program calls, opened on first use (see
// platform/base/lazy_library.h): a start that checks no XML against its
// schema does not load the library.
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include "platform/base/lazy_library.h"

// Names the library once; each LIBXML2 row below ties one function to it through libxml2(), so
// this line has to come first. A row gives the return type, the function's name, its parameter
// list and then the same parameter names again as the arguments to pass on. The two lists must
// agree in number and order, and the signature must match the declaration in the libxml2 headers
// included above. A function without parameters has (void) and (). When the program starts calling
// another libxml2 function, that function needs a row of its own here, with its header included.
VELTRANO_LAZY_LIBRARY(libxml2, VELTRANO_LIBXML2_SONAME)

#define LIBXML2(ret, name, params, args) VELTRANO_LAZY_FUNCTION(libxml2(), ret, name, params, args)

LIBXML2(void, xmlInitParser, (void), ())
// The process-wide error handlers, which the header reaches through these.
LIBXML2(xmlStructuredErrorFunc*, __xmlStructuredError, (void), ())
LIBXML2(void**, __xmlStructuredErrorContext, (void), ())
LIBXML2(xmlGenericErrorFunc*, __xmlGenericError, (void), ())
LIBXML2(void**, __xmlGenericErrorContext, (void), ())
LIBXML2(void, xmlSetStructuredErrorFunc, (void* context, xmlStructuredErrorFunc handler),
        (context, handler))
LIBXML2(void, xmlSetGenericErrorFunc, (void* context, xmlGenericErrorFunc handler),
        (context, handler))
LIBXML2(xmlSchemaParserCtxtPtr, xmlSchemaNewParserCtxt, (const char* url), (url))
LIBXML2(xmlSchemaPtr, xmlSchemaParse, (xmlSchemaParserCtxtPtr context), (context))
LIBXML2(void, xmlSchemaFree, (xmlSchemaPtr schema), (schema))
LIBXML2(void, xmlSchemaFreeParserCtxt, (xmlSchemaParserCtxtPtr context), (context))
LIBXML2(xmlSchemaValidCtxtPtr, xmlSchemaNewValidCtxt, (xmlSchemaPtr schema), (schema))
LIBXML2(void, xmlSchemaFreeValidCtxt, (xmlSchemaValidCtxtPtr context), (context))
LIBXML2(int, xmlSchemaValidateDoc, (xmlSchemaValidCtxtPtr context, xmlDocPtr document),
        (context, document))
LIBXML2(int, xmlSchemaValidateStream,
        (xmlSchemaValidCtxtPtr context, xmlParserInputBufferPtr input, xmlCharEncoding encoding,
         xmlSAXHandlerPtr sax, void* userData),
        (context, input, encoding, sax, userData))
LIBXML2(xmlParserInputBufferPtr, xmlParserInputBufferCreateIO,
        (xmlInputReadCallback read, xmlInputCloseCallback close, void* context,
         xmlCharEncoding encoding),
        (read, close, context, encoding))
LIBXML2(xmlDocPtr, xmlReadMemory,
        (const char* buffer, int size, const char* url, const char* encoding, int options),
        (buffer, size, url, encoding, options))
LIBXML2(void, xmlFreeDoc, (xmlDocPtr document), (document))
LIBXML2(long, xmlGetLineNo, (const xmlNode* node), (node))
